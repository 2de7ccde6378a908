# suite_eh_compact_tool(<var>): builds the host tool ehcompact (see
# EhCompact.cpp; tools/shippedlink runs it after linking a shipped program)
# as target ehcompact_native and sets <var> to its path. The tool runs on the
# build machine, so it is compiled with the host compiler, also inside the
# cross-compiling Windows builds.
function(suite_eh_compact_tool var)
  set(tool "${CMAKE_BINARY_DIR}/native/ehcompact")
  set(source "${CMAKE_SOURCE_DIR}/tools/ehcompact/EhCompact.cpp")
  if(NOT TARGET ehcompact_native)
    find_program(SUITE_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    add_custom_command(OUTPUT "${tool}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/native"
      COMMAND "${SUITE_HOST_CXX}" -std=c++17 -O2 -Wall -Wextra -Werror -o "${tool}" "${source}"
      DEPENDS "${source}"
      COMMENT "Building the host tool ehcompact"
      VERBATIM)
    add_custom_target(ehcompact_native DEPENDS "${tool}")
  endif()
  set(${var} "${tool}" PARENT_SCOPE)
endfunction()
