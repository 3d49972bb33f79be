# Shared build helpers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

# Data from public sources that tests and benchmarks read; it sits beside the clone.
# A worktree elsewhere names the folder with the environment variable DOVA_SHARED_DIR.
if(DEFINED ENV{DOVA_SHARED_DIR})
    set(DOVA_SHARED_DIR "$ENV{DOVA_SHARED_DIR}")
else()
    get_filename_component(DOVA_SHARED_DIR "${CMAKE_SOURCE_DIR}/../shared" ABSOLUTE)
endif()

set(DOVA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

if(DOVA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# dova_library(name SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(dova_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${DOVA_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# dova_test(name SOURCES ... LIBS ...): one GoogleTest executable run by CTest.
# With SHARDS n the suite runs as n CTest entries (name_0 ...), each a GoogleTest shard, so the
# slow end-to-end rounds of one binary run side by side.
function(dova_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${DOVA_WARNINGS})
    target_compile_definitions(${name} PRIVATE
        DOVA_SHARED_DIR="${DOVA_SHARED_DIR}" DOVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} dova_test_support GTest::gtest GTest::gmock)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    if(ARG_SHARDS)
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(index RANGE ${last})
            add_test(NAME ${name}_${index} COMMAND ${name})
            set_tests_properties(${name}_${index} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()

# dova_bench(name SOURCES ... LIBS ...)
function(dova_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_definitions(${name} PRIVATE DOVA_SHARED_DIR="${DOVA_SHARED_DIR}")
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# dova_glob_library(name DIR dir [EXCLUDE regex] [DEPS ...] [PUBLIC_DEPS ...]): a library of every
# .cpp under dir (recursively); nothing is made while the folder has no sources yet.
function(dova_glob_library name)
    cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPS;PUBLIC_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT sources)
        return()
    endif()
    dova_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PUBLIC_DEPS ${ARG_PUBLIC_DEPS})
endfunction()

# dova_glob_test(name DIR dir LIBS ...): one test executable of every .cpp under dir, made only
# when every library it needs exists.
function(dova_glob_test name)
    cmake_parse_arguments(ARG "" "DIR;TIMEOUT;SHARDS" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    foreach(lib ${ARG_LIBS})
        if(NOT TARGET ${lib})
            return()
        endif()
    endforeach()
    dova_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS} TIMEOUT ${ARG_TIMEOUT}
              SHARDS ${ARG_SHARDS})
endfunction()

# Standalone Asio (Debian's libasio-dev, header-only) for sockets and timers.
if(NOT TARGET dova_asio)
    find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
    add_library(dova_asio INTERFACE)
    target_include_directories(dova_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
    target_compile_definitions(dova_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
    target_link_libraries(dova_asio INTERFACE Threads::Threads)
endif()
