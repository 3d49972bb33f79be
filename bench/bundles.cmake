dova_bench(bundles_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundlesBench.cpp LIBS dova_engine)
