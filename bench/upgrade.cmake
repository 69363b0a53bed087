# The table upgrade of a Team table of 20,000 records from an older layout.
find_package(benchmark REQUIRED)
add_executable(bench_upgrade ${CMAKE_CURRENT_LIST_DIR}/bench_upgrade.cpp)
target_link_libraries(bench_upgrade PRIVATE marvolen_core marvolen_testsupport benchmark::benchmark)
