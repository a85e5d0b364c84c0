add_dxf_check(interface export_samples ${CMAKE_CURRENT_LIST_DIR}/check_samples.py)
target_link_libraries(export_samples PRIVATE test_support authoring tervane)
