# Helpers every CMakeLists of the project uses.

# suite_strict(<target>): the warning level and -Werror of our own code.
function(suite_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(SUITE_WINDOWS)
    # windows.h: no min/max macros, nothing of the rarely used APIs.
    target_compile_definitions(${target} PRIVATE NOMINMAX WIN32_LEAN_AND_MEAN
                               _WIN32_WINNT=0x0601 WINVER=0x0601)
  endif()
endfunction()

# suite_windows_program(<target>): static C/C++ runtimes, so the program's
# only imports are system DLLs (an installer runs from a bare temp folder).
function(suite_static_runtime target)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

# suite_deliverable(<target>): a shipped program; the win32 build copies it
# to dist/ under its output name.
function(suite_deliverable target)
  if(SUITE_FLAVOR STREQUAL "win32")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${SUITE_DIST_DIR}"
      COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:${target}>" "${SUITE_DIST_DIR}/"
      VERBATIM)
  endif()
endfunction()

# suite_pure_library(<target> <sources...>): a module without <windows.h>,
# built in every configuration. Each library names the libraries it uses
# with target_link_libraries; the graph points one way (see README.md).
function(suite_pure_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/stub" "${CMAKE_SOURCE_DIR}")
  suite_strict(${target})
endfunction()

# suite_win_library(<target> <sources...>): a thin Win32 module (Windows
# configurations only), linked like suite_pure_library.
function(suite_win_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/stub" "${CMAKE_SOURCE_DIR}")
  suite_strict(${target})
endfunction()
