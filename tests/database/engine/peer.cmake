# The second process of the lock tests, which look for it beside their own program.

add_executable(database_peer ${PROJECT_SOURCE_DIR}/tests/tools/database_peer.cpp)
target_link_libraries(database_peer PRIVATE test_support tervane)
add_dependencies(database_tests database_peer)
