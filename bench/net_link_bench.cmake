# Round trips through the client's transport (`Network`) against the stand-in connector, beside
# the protocol client alone and a raw Asio echo of the same size.
if(TARGET dova_net AND TARGET dova_devserver)
    dova_bench(net_link_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NetLinkBench.cpp
        LIBS dova_net dova_devserver)
endif()
