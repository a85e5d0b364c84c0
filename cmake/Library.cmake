# The library: `tervane_objects` holds its code, `tervane` is the DLL or shared object made of it.

file(GLOB_RECURSE sources CONFIGURE_DEPENDS
  foundation/*.cpp geometry/*.cpp database/*.cpp model/*.cpp managed/bridge/*.cpp)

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

add_library(tervane SHARED $<TARGET_OBJECTS:tervane_objects>)
set_target_properties(tervane PROPERTIES OUTPUT_NAME Tervane_x64_2002)
target_include_directories(tervane INTERFACE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR})
target_link_libraries(tervane PRIVATE ${platform_libraries})
if(WIN32)
  set_target_properties(tervane PROPERTIES PREFIX "")
else()
  target_link_options(tervane PRIVATE LINKER:-Bsymbolic-functions)
endif()
