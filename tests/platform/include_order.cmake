# Every source and header outside tests/ includes only folders that stand above its own in the order of folders.
# It reads the source tree only, so one build runs it.
if(NOT WIN32)
  add_test(NAME include_order
    COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/include_order.py ${PROJECT_SOURCE_DIR})
  set_tests_properties(include_order PROPERTIES LABELS platform TIMEOUT 60)
endif()
