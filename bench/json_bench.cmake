find_package(RapidJSON QUIET)
find_package(nlohmann_json REQUIRED)
find_package(simdjson REQUIRED)
dova_bench(json_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/JsonBench.cpp
    LIBS dova_json nlohmann_json::nlohmann_json simdjson::simdjson)
