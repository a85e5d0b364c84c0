# The library: `tervane_objects` holds its code, `tervane` is the DLL or shared object made of it.

file(GLOB_RECURSE sources CONFIGURE_DEPENDS
  foundation/*.cpp geometry/*.cpp database/*.cpp view/*.cpp model/*.cpp managed/bridge/*.cpp)

if(WIN32)
  file(GLOB_RECURSE platform_sources CONFIGURE_DEPENDS platform/windows/*.cpp)
  set(platform_libraries gdi32 gdiplus ole32 opengl32 rpcrt4 shlwapi user32 wininet)
else()
  file(GLOB_RECURSE platform_sources CONFIGURE_DEPENDS platform/linux/*.cpp)
  # A shared object must leave the process's operator new alone.
  list(FILTER sources EXCLUDE REGEX "foundation/memory/operator_new.cpp$")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
    cairo egl fontconfig icu-i18n icu-uc libcurl libjpeg libpng opengl stb uuid)
  set(platform_libraries PkgConfig::SYSTEM)
endif()

add_library(tervane_objects OBJECT ${sources} ${platform_sources})
target_compile_definitions(tervane_objects PRIVATE TERVANE_BUILDING)
target_include_directories(tervane_objects PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR})
target_link_libraries(tervane_objects PUBLIC ${platform_libraries})
# Each step of a formula's program ends in a jump of its own to the next, which the machine predicts from
# that step; GCC would merge the steps' ends, and with them the jumps.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(database/formula/evaluator.cpp PROPERTIES COMPILE_OPTIONS -fno-crossjumping)
endif()

add_library(tervane SHARED $<TARGET_OBJECTS:tervane_objects>)
set_target_properties(tervane PROPERTIES OUTPUT_NAME Tervane_x64_2002)
target_include_directories(tervane INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
target_compile_features(tervane INTERFACE cxx_std_20)
target_link_libraries(tervane PRIVATE ${platform_libraries})
if(WIN32)
  set_target_properties(tervane PROPERTIES PREFIX "")

  enable_language(RC)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(cursor_images ${PROJECT_SOURCE_DIR}/view/input/cursor_images)
  add_custom_command(OUTPUT cursors/cursors.rc
    COMMAND Python3::Interpreter ${cursor_images}/make_resources.py ${cursor_images}/cursors.txt cursors
    DEPENDS ${cursor_images}/make_resources.py ${cursor_images}/cursors.txt)
  target_sources(tervane PRIVATE ${PROJECT_BINARY_DIR}/cursors/cursors.rc)
else()
  target_link_options(tervane PRIVATE LINKER:-Bsymbolic-functions
    LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
  set_target_properties(tervane PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/exports.map)
endif()
