# Cross-compiling the command-line programs for 64-bit Windows with Debian's
# MinGW-w64 (g++-mingw-w64-x86-64-posix). scripts/package-windows uses it:
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
#     -DKORV_TESTS=OFF -DKORV_VIEWER_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(korv_mingw x86_64-w64-mingw32)
# The posix variant: std::thread and std::mutex, which the compiler library
# uses, come with it.
set(CMAKE_C_COMPILER ${korv_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${korv_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${korv_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${korv_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs the build runs itself (korvbef making KORV2D.BEF, m2s-words
# making the editors' files) run under Wine.
find_program(KORV_WINE NAMES wine wine64)
if(KORV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KORV_WINE})
endif()

# nlohmann-json is header-only: the Linux package's headers serve, seen
# through a folder of their own (its own configuration would add all of
# /usr/include, the Linux C library's headers among them).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/windows/nlohmann_json)

# What differs between POSIX and Windows is in the platform layer
# (common/platform/): no POSIX name is supplied here.
set(CMAKE_CXX_FLAGS_INIT "-DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601")

# Programs that run without DLLs beside them: the C++ runtime, libgcc and
# the threads library are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
