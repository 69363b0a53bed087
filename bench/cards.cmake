# 500 designed score cards printed by the built-in PDF printer.
find_package(benchmark REQUIRED)
add_executable(bench_cards ${CMAKE_CURRENT_LIST_DIR}/bench_cards.cpp)
target_link_libraries(bench_cards PRIVATE marvolen_judging marvolen_testsupport benchmark::benchmark)
