# A sample's HTML export in a real browser: Chromium, with x3dom from npm. scripts/test installs both, x3dom where
# it puts three.js. Without them the test reports itself skipped, and says why.
set(X3DOM_MODULE ${PROJECT_SOURCE_DIR}/build/npm/node_modules/x3dom CACHE PATH
  "The folder of the x3dom package that the browser check serves (scripts/test installs it there)")
find_program(CHROMIUM_PROGRAM chromium)
if(NOT CHROMIUM_PROGRAM OR NOT EXISTS ${X3DOM_MODULE}/x3dom.js)
  message(STATUS "browser_sample will be skipped: it needs Chromium and x3dom in X3DOM_MODULE (${X3DOM_MODULE}), "
    "which scripts/test installs")
endif()
add_test(NAME browser_sample
  COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_in_browser.py ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:write_samples> $<TARGET_FILE:export_product>)
set_tests_properties(browser_sample PROPERTIES LABELS interface TIMEOUT 300 SKIP_RETURN_CODE 77
  ENVIRONMENT X3DOM_DIR=${X3DOM_MODULE})
add_dependencies(check_interface write_samples export_product)

# Where the tools are missing, the check says so and is reported as skipped, never as passed or failed.
add_test(NAME browser_sample_without_x3dom
  COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_in_browser.py no_write_samples no_export_product)
set_tests_properties(browser_sample_without_x3dom PROPERTIES LABELS interface
  ENVIRONMENT X3DOM_DIR=${CMAKE_CURRENT_BINARY_DIR}/no_x3dom
  PASS_REGULAR_EXPRESSION "^Skipped: (there is no chromium|x3dom is not in X3DOM_DIR \\(.*/no_x3dom\\)); scripts/test installs it\n$")
