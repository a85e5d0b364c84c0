# `cmake --install` gives the headers, the library and a package for find_package(Tervane).

include(GNUInstallDirs)

install(TARGETS tervane EXPORT Tervane INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tervane TYPE INCLUDE)
install(EXPORT Tervane FILE TervaneConfig.cmake NAMESPACE Tervane:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tervane)
