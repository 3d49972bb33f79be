# The 3D table view: a full rebuild from a board snapshot, a deal, a draw and a discard.
if(TARGET dova_table)
    dova_bench(table_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp LIBS dova_table)
    target_compile_definitions(table_bench PRIVATE DOVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
