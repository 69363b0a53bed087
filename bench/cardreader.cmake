# Reading scanned bubble cards: accuracy over generated scans, and speed per page and per 500 cards.
add_executable(bench_cardreader ${CMAKE_CURRENT_LIST_DIR}/bench_cardreader.cpp)
target_link_libraries(bench_cardreader PRIVATE marvolen_cardscans benchmark::benchmark)
