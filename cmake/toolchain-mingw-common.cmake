# Debian's mingw-w64 cross compilers, for the toolchain files of the two
# Windows builds (they set SUITE_MINGW_PREFIX and CMAKE_SYSTEM_PROCESSOR).
# The thread model is the toolchain file's choice (SUITE_MINGW_THREADS):
# "posix" where GoogleTest needs std::mutex (its winpthread runtime imports
# GetTickCount64 and other functions newer than Windows XP), "win32" for the
# shipped programs, which must load on XP. Programs link -static, so the
# only imports stay system DLLs either way.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT SUITE_MINGW_THREADS)
  set(SUITE_MINGW_THREADS posix)
endif()
# Found under names of their own, so that a build tree configured with the
# other thread model switches compilers instead of keeping its cached ones.
find_program(SUITE_MINGW_CC_${SUITE_MINGW_THREADS} NAMES ${SUITE_MINGW_PREFIX}-gcc-${SUITE_MINGW_THREADS} REQUIRED)
find_program(SUITE_MINGW_CXX_${SUITE_MINGW_THREADS} NAMES ${SUITE_MINGW_PREFIX}-g++-${SUITE_MINGW_THREADS} REQUIRED)
set(CMAKE_C_COMPILER "${SUITE_MINGW_CC_${SUITE_MINGW_THREADS}}")
set(CMAKE_CXX_COMPILER "${SUITE_MINGW_CXX_${SUITE_MINGW_THREADS}}")
find_program(CMAKE_RC_COMPILER NAMES ${SUITE_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${SUITE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
