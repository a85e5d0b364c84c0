add_dxf_check(solids dxf_samples ${CMAKE_CURRENT_LIST_DIR}/check_samples.py)
