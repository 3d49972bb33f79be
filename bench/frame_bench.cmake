# Frames of the loading scene "Init" as the client runs it (connected to the stand-in server),
# headless and rendered offscreen; and a table frame with the full tile set and an overlay.
if(TARGET dova_shell AND TARGET dova_engine_sdl AND TARGET dova_devserver)
    dova_bench(frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp
        LIBS dova_shell dova_engine_sdl dova_devserver)
    target_compile_definitions(frame_bench PRIVATE DOVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        DOVA_PACKED_SET="${CMAKE_BINARY_DIR}/assets/Android")
    add_dependencies(frame_bench dova_assets)
endif()
