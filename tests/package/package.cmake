# Every public header compiles on its own, with nothing but include/ in reach.
file(GLOB_RECURSE public_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/include
  ${PROJECT_SOURCE_DIR}/include/*.h)
add_library(public_headers OBJECT)
target_include_directories(public_headers PRIVATE ${PROJECT_SOURCE_DIR}/include)
foreach(header IN LISTS public_headers)
  file(CONFIGURE OUTPUT headers/${header}.cpp CONTENT "#include <${header}>\n")
  target_sources(public_headers PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/headers/${header}.cpp)
endforeach()

if(NOT WIN32)
  list(JOIN sanitizers " " host_flags)
  add_test(NAME installed_package
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_installed ${PROJECT_BINARY_DIR} ${CMAKE_CXX_COMPILER} "${host_flags}")
  set_tests_properties(installed_package PROPERTIES LABELS interface TIMEOUT 300)
  if(TERVANE_SANITIZE)
    # The leak checker of this toolchain misreads the ranges of dynamically loaded thread-local storage on
    # this C library, depending on how the heap lies, and then dies in its own scan; it need not track them.
    set(installed_sanitizer_environment "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  set_tests_properties(installed_package PROPERTIES ENVIRONMENT "${installed_sanitizer_environment}")
  add_dependencies(check_interface demo_programs)
  if(TARGET managed)
    add_dependencies(check_interface managed)
    # The script runs the C# example against the installed assembly, with what Mono needs for this build.
    list(JOIN MONO_SANITIZER_ENVIRONMENT " " mono_settings)
    set_tests_properties(installed_package PROPERTIES ENVIRONMENT
      "${installed_sanitizer_environment};CHECK_MANAGED=1;MONO_PRELOAD=${MONO_SANITIZER_RUNTIME};MONO_SETTINGS=${mono_settings}")
  endif()
endif()

# Every declaration of the public headers links from outside, and the library exports nothing else. The
# interpreter is a path, not an imported target, which the Windows build would run under its emulator.
find_program(PYTHON_PROGRAM python3 REQUIRED)
find_program(CLANG_CXX clang++ REQUIRED)
if(WIN32)
  set(export_listing --target windows --dll $<TARGET_FILE:tervane> --objdump ${CMAKE_OBJDUMP})
else()
  set(export_listing --target linux --nm ${CMAKE_NM})
endif()
list(JOIN sanitizers " " probe_flags)
add_test(NAME exported_interface
  COMMAND ${PYTHON_PROGRAM} -B ${CMAKE_CURRENT_LIST_DIR}/check_exports.py --source ${PROJECT_SOURCE_DIR}
    --library $<TARGET_LINKER_FILE:tervane> --compiler ${CMAKE_CXX_COMPILER} --flags=${probe_flags}
    --clang ${CLANG_CXX} ${export_listing})
set_tests_properties(exported_interface PROPERTIES LABELS interface TIMEOUT 300)

# The same check finds each fault of a small library that declares more than it exports, and exports more.
if(NOT WIN32)
  set(fixture ${CMAKE_CURRENT_LIST_DIR}/exports_fixture)
  add_library(exports_fixture SHARED ${fixture}/library.cpp)
  target_include_directories(exports_fixture PRIVATE ${fixture}/include)
  add_dependencies(check_interface exports_fixture)
  add_test(NAME exported_interface_faults
    COMMAND ${PYTHON_PROGRAM} -B ${CMAKE_CURRENT_LIST_DIR}/check_exports.py --source ${fixture}
      --library $<TARGET_FILE:exports_fixture> --compiler ${CMAKE_CXX_COMPILER} --flags=${probe_flags}
      --clang ${CLANG_CXX} ${export_listing})
  string(CONCAT faults
    "4 of [0-9]+ public declarations are not exported, or not defined:\n"
    "  FixtureHolder::count_\n  FixtureHolder::missing\\(\\) const\n  fixture_hidden\\(int\\)\n  fixture_undefined\n"
    "2 of [0-9]+ exported symbols are declared by no public header:\n"
    "  fixtureExtra\\(double\\)\n  fixture_extra\n")
  set_tests_properties(exported_interface_faults PROPERTIES LABELS interface TIMEOUT 120
    PASS_REGULAR_EXPRESSION "${faults}")
endif()

# Every exported flat function refuses a null pointer, rather than crashing. The calls are generated from the
# public headers, with the same reading of them as above.
set(null_cases ${CMAKE_CURRENT_BINARY_DIR}/null_arguments/null_cases.cpp)
file(GLOB_RECURSE flat_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/tervane/*.h)
if(WIN32)
  set(null_target windows)
else()
  set(null_target linux)
endif()
add_custom_command(OUTPUT ${null_cases}
  COMMAND ${PYTHON_PROGRAM} -B ${CMAKE_CURRENT_LIST_DIR}/null_arguments.py --source ${PROJECT_SOURCE_DIR}
    --output ${null_cases} --target ${null_target} --compiler ${CMAKE_CXX_COMPILER} --clang ${CLANG_CXX}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/null_arguments.py ${CMAKE_CURRENT_LIST_DIR}/check_exports.py ${flat_headers}
  COMMENT "Generating the null-argument calls")
set(null_sources ${CMAKE_CURRENT_LIST_DIR}/null_arguments)
add_executable(null_arguments ${null_cases} ${null_sources}/live_arguments.cpp ${null_sources}/main.cpp)
target_link_libraries(null_arguments PRIVATE test_support authoring tervane)
add_dependencies(check_interface null_arguments)
add_test(NAME null_arguments COMMAND null_arguments)
set_tests_properties(null_arguments PROPERTIES LABELS interface TIMEOUT 600)
