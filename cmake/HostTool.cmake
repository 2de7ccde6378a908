# suite_host_tool(<name> <source> <var>): builds one of our host tools (one
# C++ source) as target <name>_native and sets <var> to its path. The tools
# run on the build machine, so they are compiled with the host compiler, also
# inside the cross-compiling Windows builds. Helpers the tools share live in
# tools/common.
function(suite_host_tool name source var)
  set(tool "${CMAKE_BINARY_DIR}/native/${name}")
  if(NOT TARGET ${name}_native)
    find_program(SUITE_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    add_custom_command(OUTPUT "${tool}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/native"
      COMMAND "${SUITE_HOST_CXX}" -std=c++17 -O2 -Wall -Wextra -Werror
              -I "${CMAKE_SOURCE_DIR}/tools/common" -o "${tool}" "${source}"
      DEPENDS "${source}" "${CMAKE_SOURCE_DIR}/tools/common/RewriteFile.h"
      COMMENT "Building the host tool ${name}"
      VERBATIM)
    add_custom_target(${name}_native DEPENDS "${tool}")
  endif()
  set(${var} "${tool}" PARENT_SCOPE)
endfunction()
