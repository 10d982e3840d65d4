# Warnings for our own targets; wx and test frameworks come in as system headers.
function(qpl_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(QPL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
