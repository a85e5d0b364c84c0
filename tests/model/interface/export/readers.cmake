add_dxf_check(interface export_samples ${CMAKE_CURRENT_LIST_DIR}/check_samples.py)
target_link_libraries(export_samples PRIVATE test_support authoring tervane)
# Where scripts/test puts three.js.
set_property(TEST export_samples APPEND PROPERTY ENVIRONMENT NODE_PATH=${PROJECT_SOURCE_DIR}/build/npm/node_modules)
