# Frames of a loading-screen canvas and of a table of tiles, headless and rendered offscreen.
if(TARGET dova_engine_sdl)
    dova_bench(engine_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp
        LIBS dova_engine dova_engine_sdl)
endif()
