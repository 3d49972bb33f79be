if(TARGET dova_rules)
    dova_bench(rules_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RulesBench.cpp LIBS dova_rules)
endif()
