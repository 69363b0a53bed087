# Publishing a state contest's results, and filtering its page in headless Chromium.
find_package(benchmark REQUIRED)
add_executable(bench_publish ${CMAKE_CURRENT_LIST_DIR}/bench_publish.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../tests/output/browser.cpp)
target_include_directories(bench_publish PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/output)
target_link_libraries(bench_publish PRIVATE marvolen_judging marvolen_testsupport benchmark::benchmark)
