# A host to download from, and the bare client that the downloader is compared with.
find_package(CURL REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(benchmarks PRIVATE packing CURL::libcurl PkgConfig::HTTPLIB)
target_sources(benchmarks PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/WebServer.cpp)
# SQLite's own API, which the database manager's batches are compared with.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(benchmarks PRIVATE PkgConfig::SQLITE3)
