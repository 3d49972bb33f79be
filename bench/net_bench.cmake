# Request-reply round trips through our Pomelo client against the stand-in connector, beside a
# raw Asio echo of the same payload over loopback.
if(TARGET dova_net AND TARGET dova_devserver)
    dova_bench(net_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NetBench.cpp
        LIBS dova_net dova_devserver)
endif()
