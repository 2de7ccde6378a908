# suite_pe_relayout(<target>): after linking, moves the PE header of the
# target's executable to file offset 256, where a package appended to the
# launcher expects it (bytes 248..255 of the DOS stub then stay free for the
# package-end offset).
include("${CMAKE_SOURCE_DIR}/cmake/HostTool.cmake")
function(suite_pe_relayout target)
  suite_host_tool(pelayout "${CMAKE_SOURCE_DIR}/tools/pelayout/PeLayout.cpp" tool)
  add_dependencies(${target} pelayout_native)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${tool}" "$<TARGET_FILE:${target}>"
    COMMENT "Moving the PE header of ${target} to offset 256"
    VERBATIM)
endfunction()
