# The soldier to raise armies of, and the crowd library that the logic frame is compared with.
target_link_libraries(benchmarks PRIVATE soldier Detour DetourCrowd)
