cmake_minimum_required(VERSION 3.25)

# The layer check: every include of a library points down (docs/architecture.md).
# Run as `cmake -DSOURCE_DIR=<clone> -P cmake/CheckLayers.cmake`; it lists each include that
# reaches a folder its library may not use, and fails when there is one.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The client's floors, lowest first: each may include the floors listed before it.
set(chain json engine core net ui rules board account market social table overlay results match
    lobby app)
# Folders that are not floors of the client but may be named in an include.
set(others devserver tests bench tools)

# Floors that do not take everything below them.
set(allowed_rules json engine core rules)
set(allowed_net_protocol json net/protocol)
set(allowed_engine_sdl json engine engine/sdl)
set(allowed_devserver json core net/protocol rules devserver)

set(below "")
foreach(floor ${chain})
    list(APPEND below ${floor})
    if(floor STREQUAL "net")
        list(APPEND below net/protocol)
    endif()
    if(NOT DEFINED allowed_${floor})
        set(allowed_${floor} ${below})
    endif()
endforeach()
# Only the program itself reaches the SDL renderers.
list(APPEND allowed_app engine/sdl)

# The folder an include or a file belongs to: engine/sdl and net/protocol are floors of their own.
function(floor_of path out)
    if(path MATCHES "^engine/sdl/")
        set(${out} engine/sdl PARENT_SCOPE)
    elseif(path MATCHES "^net/protocol/")
        set(${out} net/protocol PARENT_SCOPE)
    elseif(path MATCHES "^([A-Za-z_]+)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(known ${chain} ${others} engine/sdl net/protocol)
set(checked ${chain} devserver)
set(globs "")
foreach(floor ${checked})
    foreach(ext h hpp cpp cc inl)
        list(APPEND globs ${SOURCE_DIR}/${floor}/*.${ext})
    endforeach()
endforeach()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${globs})
list(SORT files)

set(violations "")
foreach(file ${files})
    floor_of(${file} own)
    string(REPLACE "/" "_" key ${own})
    set(allowed ${allowed_${key}})
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            floor_of("${CMAKE_MATCH_1}" target)
            if(target STREQUAL "" OR NOT target IN_LIST known)
                continue()
            endif()
            if(NOT target IN_LIST allowed)
                list(APPEND violations "${file}: ${CMAKE_MATCH_1} (${own} may not include ${target})")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*)>")
            if(NOT own STREQUAL "engine/sdl" AND NOT own STREQUAL "app")
                list(APPEND violations "${file}: <${CMAKE_MATCH_1}> (SDL only under engine/sdl)")
            endif()
        endif()
    endforeach()
endforeach()

# Includes still waiting for their seam to be removed: reported, tolerated, and an entry that no
# longer occurs fails the check so the list only shrinks.
include(${CMAKE_CURRENT_LIST_DIR}/LayerExceptions.cmake OPTIONAL)
foreach(entry ${known_violations})
    set(found FALSE)
    foreach(violation ${violations})
        string(FIND "${violation}" "${entry} " at)
        if(at EQUAL 0)
            set(found TRUE)
            list(REMOVE_ITEM violations "${violation}")
            message("tolerated: ${violation}")
        endif()
    endforeach()
    if(NOT found)
        list(APPEND violations "${entry}: listed as a known exception but no longer found")
    endif()
endforeach()

list(LENGTH violations count)
if(count GREATER 0)
    foreach(violation ${violations})
        message("${violation}")
    endforeach()
    message(FATAL_ERROR "${count} include(s) point up or sideways; see docs/architecture.md")
endif()
list(LENGTH files checked_count)
message("layers: ${checked_count} files, every include points down")
