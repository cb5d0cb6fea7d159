target_link_libraries(benchmarks PRIVATE test_messages z)
