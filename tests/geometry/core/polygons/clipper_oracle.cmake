# Clipper is the independent judge of the set operations. Only the test program links it.
if(NOT WIN32)
  target_link_libraries(geometry_tests PRIVATE polyclipping)
endif()
