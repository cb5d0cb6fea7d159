target_link_libraries(benchmarks PRIVATE stand_in)
target_include_directories(benchmarks SYSTEM PRIVATE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
