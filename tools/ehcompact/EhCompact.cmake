# suite_eh_compact_tool(<var>): builds the host tool ehcompact (see
# EhCompact.cpp; tools/shippedlink runs it after linking a shipped program)
# as target ehcompact_native and sets <var> to its path.
include("${CMAKE_SOURCE_DIR}/cmake/HostTool.cmake")
function(suite_eh_compact_tool var)
  suite_host_tool(ehcompact "${CMAKE_SOURCE_DIR}/tools/ehcompact/EhCompact.cpp" tool)
  set(${var} "${tool}" PARENT_SCOPE)
endfunction()
