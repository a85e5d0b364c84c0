# A sample's HTML export in a real browser. scripts/test installs Chromium, and x3dom where three.js goes.
add_test(NAME browser_sample
  COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_in_browser.py ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:write_samples> $<TARGET_FILE:export_product>)
set_tests_properties(browser_sample PROPERTIES LABELS interface TIMEOUT 300
  ENVIRONMENT X3DOM_DIR=${PROJECT_SOURCE_DIR}/build/npm/node_modules/x3dom)
add_dependencies(check_interface write_samples export_product)
