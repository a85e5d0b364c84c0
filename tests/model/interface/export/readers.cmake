add_dxf_check(interface export_samples ${CMAKE_CURRENT_LIST_DIR}/check_samples.py)
target_link_libraries(export_samples PRIVATE test_support authoring tervane)
set_property(TEST export_samples APPEND PROPERTY ENVIRONMENT CHECKS=Exports)

# three.js as a reader of the exports needs Node.js and three.js 0.98.0, the last that reads the format. Without
# them the test reports itself skipped, and says why.
set(THREE_MODULES ${PROJECT_SOURCE_DIR}/build/npm/node_modules CACHE PATH
  "The node_modules folder that holds three.js 0.98.0 (scripts/test installs it there)")
find_program(NODE_PROGRAM node)
set(three_version "")
if(EXISTS ${THREE_MODULES}/three/package.json)
  file(READ ${THREE_MODULES}/three/package.json three_package)
  string(JSON three_version ERROR_VARIABLE three_error GET "${three_package}" version)
endif()
if(NOT NODE_PROGRAM OR NOT three_version STREQUAL "0.98.0")
  message(STATUS "export_samples_three will be skipped: it needs Node.js and three.js 0.98.0 in THREE_MODULES "
    "(${THREE_MODULES}), which scripts/test installs")
endif()
add_test(NAME export_samples_three
  COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_samples.py ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:export_samples>)
set_tests_properties(export_samples_three PROPERTIES LABELS interface TIMEOUT 180 SKIP_RETURN_CODE 77
  ENVIRONMENT "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/tools;CHECKS=ThreeReader;NODE_PATH=${THREE_MODULES}")
