# Fails when shipped code loads a library anywhere but in SystemLibrary.cpp,
# the one place that loads by full path from the system folder.
#   cmake "-DROOTS=<folder>;<folder>..." -P check-library-loads.cmake
# A library loaded by bare name is searched for beside the program first, and
# an installer runs elevated from wherever it was saved: a DLL planted there
# would run with administrator rights. Every call of a LoadLibrary function
# outside SystemLibrary.cpp is printed with its file and line.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOTS)
  message(FATAL_ERROR "check-library-loads: ROOTS must name folders")
endif()

set(found 0)
foreach(root ${ROOTS})
  if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "check-library-loads: '${root}' is no folder")
  endif()
  file(GLOB_RECURSE sources "${root}/*.h" "${root}/*.cpp" "${root}/*.c")
  foreach(source ${sources})
    get_filename_component(name "${source}" NAME)
    if(name STREQUAL "SystemLibrary.cpp")
      continue()
    endif()
    file(STRINGS "${source}" lines REGEX "LoadLibrary[A-Za-z]*[ \t]*\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "//.*" "" code "${line}")
      if(code MATCHES "LoadLibrary[A-Za-z]*[ \t]*\\(")
        message("${source}: ${line}")
        math(EXPR found "${found} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "check-library-loads: ${found} library load(s) outside SystemLibrary::Load")
endif()
