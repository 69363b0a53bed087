# The shooting score lists of a large match, written to PDF.
find_package(benchmark REQUIRED)
add_executable(bench_shooting ${CMAKE_CURRENT_LIST_DIR}/bench_shooting.cpp)
target_link_libraries(bench_shooting PRIVATE marvolen_shooting marvolen_testsupport benchmark::benchmark)
