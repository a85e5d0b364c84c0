# The managed tests run under Mono, on the Linux builds.
if(WIN32 OR NOT MCS_PROGRAM)
  return()
endif()
find_program(MONO_PROGRAM mono REQUIRED)

# add_managed_test(PROGRAM [ARGUMENT...]) runs a program of add_managed_program().
function(add_managed_test name)
  add_dependencies(check_managed ${name})
  add_test(NAME ${name} COMMAND ${MONO_PROGRAM} --debug ${MANAGED_DIR}/${name}.exe ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS managed TIMEOUT 300)
  if(MONO_SANITIZER_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${MONO_SANITIZER_ENVIRONMENT}"
      ENVIRONMENT_MODIFICATION LD_PRELOAD=path_list_prepend:${MONO_SANITIZER_RUNTIME})
  endif()
endfunction()

add_custom_target(check_managed)
file(GLOB managed_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cs)
add_managed_program(managed_tests ${managed_test_sources})
add_managed_test(managed_tests)

add_executable(write_dictionaries ${PROJECT_SOURCE_DIR}/tests/tools/write_dictionaries.cpp)
target_link_libraries(write_dictionaries PRIVATE tervane)
add_dependencies(check_managed write_dictionaries)
add_test(NAME write_dictionaries COMMAND write_dictionaries)
set_tests_properties(write_dictionaries PROPERTIES LABELS managed FIXTURES_SETUP dictionaries)
set_property(TEST managed_tests APPEND PROPERTY FIXTURES_REQUIRED dictionaries)

add_executable(write_managed_product ${PROJECT_SOURCE_DIR}/tests/tools/write_managed_product.cpp)
target_link_libraries(write_managed_product PRIVATE authoring tervane)
add_dependencies(check_managed write_managed_product)
add_test(NAME write_managed_product COMMAND write_managed_product)
set_tests_properties(write_managed_product PROPERTIES LABELS managed FIXTURES_SETUP product)
add_managed_test(draw_product plate.zmd plate.png L=120)
set_property(TEST managed_tests draw_product APPEND PROPERTY FIXTURES_REQUIRED product)
