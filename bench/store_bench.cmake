if(TARGET dova_core)
    dova_bench(store_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreBench.cpp LIBS dova_core)
endif()
