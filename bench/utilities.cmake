# Loading 50,000 members from a support data file and from a spreadsheet export.
find_package(benchmark REQUIRED)
add_executable(bench_utilities ${CMAKE_CURRENT_LIST_DIR}/bench_utilities.cpp
                               ${CMAKE_SOURCE_DIR}/tools/supportfile/supportfilewriter.cpp)
target_include_directories(bench_utilities PRIVATE ${CMAKE_SOURCE_DIR}/tools/supportfile)
target_link_libraries(bench_utilities PRIVATE marvolen_utilities marvolen_testsupport benchmark::benchmark)
