# wxWidgets through wx-config, as two interface targets: wx::base for the engine (no GUI) and
# wx::gui for the windows. Headers are system headers so our warning flags stay on our code.
find_program(WX_CONFIG wx-config REQUIRED)

function(qpl_wx_target name libs)
    execute_process(COMMAND ${WX_CONFIG} --cxxflags OUTPUT_VARIABLE cxx OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE ldflags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(cxx UNIX_COMMAND "${cxx}")
    separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    foreach(flag IN LISTS cxx)
        if(flag MATCHES "^-I(.*)")
            target_include_directories(${name} SYSTEM INTERFACE "${CMAKE_MATCH_1}")
        elseif(flag MATCHES "^-D(.*)")
            target_compile_definitions(${name} INTERFACE "${CMAKE_MATCH_1}")
        else()
            target_compile_options(${name} INTERFACE "${flag}")
        endif()
    endforeach()
    target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

qpl_wx_target(wx::base "base")
qpl_wx_target(wx::gui "core,base,html")
