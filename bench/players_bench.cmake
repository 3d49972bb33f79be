# Durable item moves through the stand-in's player store (SQLite, one transaction each).
if(TARGET dova_devserver)
    dova_bench(players_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayersBench.cpp LIBS dova_devserver)
endif()
