# The engine's tests that run it on several threads, in a program of their own for the
# ThreadSanitizer build: the worker pool, and calculations side by side on every road.
find_package(GTest REQUIRED)
add_executable(core_threads_tests
    ${CMAKE_CURRENT_LIST_DIR}/calculation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/workerpool_test.cpp
)
target_include_directories(core_threads_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support)
target_link_libraries(core_threads_tests PRIVATE qpl_core GTest::gtest GTest::gmock)
qpl_warnings(core_threads_tests)
# Only the calculations on more than one thread: the others add nothing for the sanitizer.
add_test(NAME core_threads_tests COMMAND core_threads_tests
    --gtest_filter=WorkerPool*:SharedWorkers*:CalculationTest.*Thread*:CalculationTest.*FixedSeed*:CalculationTest.*RareRoad*:CalculationTest.AJudgeLate*:CalculationTest.AResetOfTheKeptWorkers*)
