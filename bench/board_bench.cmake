if(TARGET dova_board)
    dova_bench(board_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoardBench.cpp LIBS dova_board)
endif()
