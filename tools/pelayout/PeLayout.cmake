# suite_pe_relayout(<target>): after linking, moves the PE header of the
# target's executable to file offset 256, where a package appended to the
# launcher expects it (bytes 248..255 of the DOS stub then stay free for the
# package-end offset). The tool runs on the build machine, so it is compiled
# with the host compiler, also inside the cross-compiling Windows builds.
function(suite_pe_relayout target)
  set(tool "${CMAKE_BINARY_DIR}/native/pelayout")
  set(source "${CMAKE_SOURCE_DIR}/tools/pelayout/PeLayout.cpp")
  if(NOT TARGET pelayout_native)
    find_program(SUITE_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    add_custom_command(OUTPUT "${tool}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/native"
      COMMAND "${SUITE_HOST_CXX}" -std=c++17 -O2 -Wall -Wextra -Werror -o "${tool}" "${source}"
      DEPENDS "${source}"
      COMMENT "Building the host tool pelayout"
      VERBATIM)
    add_custom_target(pelayout_native DEPENDS "${tool}")
  endif()
  add_dependencies(${target} pelayout_native)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${tool}" "$<TARGET_FILE:${target}>"
    COMMENT "Moving the PE header of ${target} to offset 256"
    VERBATIM)
endfunction()
