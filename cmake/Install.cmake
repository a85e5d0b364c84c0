# `cmake --install` gives the headers, the library and a package for find_package(Tervane [VERSION]).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tervane)
install(TARGETS tervane EXPORT Tervane INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tervane TYPE INCLUDE)
install(EXPORT Tervane FILE TervaneConfig.cmake NAMESPACE Tervane:: DESTINATION ${package_dir})
# The version is the project's own; a host asking for 1.x takes any 1.y with y >= x.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TervaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TervaneConfigVersion.cmake DESTINATION ${package_dir})
