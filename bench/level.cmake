# bench_level: the run set-up (track builder) on generated levels.
add_executable(bench_level ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp)
target_link_libraries(bench_level PRIVATE tempodash_game benchmark::benchmark)
