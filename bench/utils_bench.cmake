if(TARGET dova_core)
    dova_bench(utils_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UtilsBench.cpp LIBS dova_core)
endif()
