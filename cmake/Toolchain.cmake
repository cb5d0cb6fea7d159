# How everything in the project is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_ENABLE_EXPORTS ON) # stack traces name the functions of executables too
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(TQ_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let checkouts in different folders share one cache; the rest admits precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# No fused multiply-add and no fast-math, so that the project's own code rounds alike on x86 and ARM. That alone does
# not make a battle repeat across the two: the libraries are built without these flags, and some of the maths
# library's functions (acosf, atan2f, tanf among them) differ between the two in their last bits. So the battle has its
# own trigonometry (battle/data/BattleMath.h), and path corners come on a grid of 1/16 unit (engine/navigation). The
# navigation library may still choose differently between two paths that are equally long to the last bit, and what is
# drawn is not covered: the camera's projection and the software GL driver round as their processor does.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fno-math-errno
                    -fPIC -fno-semantic-interposition)
add_link_options(-fuse-ld=mold)

# GCC 12's optimiser reports these inside sound uses of std::string and std::optional.
set(false_alarms array-bounds maybe-uninitialized restrict stringop-overflow stringop-overread)
list(TRANSFORM false_alarms PREPEND -Wno-)
add_compile_options("$<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:${false_alarms}>")

if(TQ_SANITIZE)
    add_compile_options(-fsanitize=${TQ_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TQ_SANITIZE})
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)

# What every target sees: includes from the root, and the few libraries that may appear in headers.
add_library(tq_common INTERFACE)
target_include_directories(tq_common INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(tq_common INTERFACE fmt::fmt glm::glm nlohmann_json::nlohmann_json Threads::Threads)

set(TQ_PRECOMPILED_HEADERS
    <algorithm> <array> <atomic> <chrono> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <span> <string> <thread> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
