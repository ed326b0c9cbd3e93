# GoogleTest built by this build's own compiler from Debian's sources
# (package googletest; it names its library GTest::gtest_main), for a
# build that has no GoogleTest of its own:
# the Windows build's test program (KORV_PLATFORM_TESTS).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
