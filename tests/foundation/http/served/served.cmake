# These tests need servers, so they are a program of their own that with_servers.py runs.

find_program(PYTHON_PROGRAM python3 REQUIRED)
file(GLOB served_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(WIN32)
  list(FILTER served_sources EXCLUDE REGEX "_linux_test.cpp$")
endif()

add_executable(http_tests ${served_sources})
target_link_libraries(http_tests PRIVATE test_support tervane)
add_dependencies(check_foundation http_tests)
add_test(NAME http_tests COMMAND ${PYTHON_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/with_servers.py
  ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:http_tests> --gtest_brief=1)
set_tests_properties(http_tests PROPERTIES LABELS foundation TIMEOUT 180)
