set(CMAKE_SYSTEM_PROCESSOR i686)
set(SUITE_MINGW_PREFIX i686-w64-mingw32)
# The 32-bit build is the shipped one (it builds no tests): the "win32"
# thread model, so that no POSIX thread runtime ends up in the programs.
set(SUITE_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
