# Fails when the module map of the README (the table whose rows begin with
# a folder of stub/ in backticks) misses a folder of ROOT, names a folder
# that does not exist, or misses a file: every .h and .cpp of a folder must
# be named, without its extension and in backticks, in that folder's row.
#   cmake -DMAP=<README.md> -DROOT=<stub folder> -P check-module-map.cmake
# A folder that holds only folders (a module split into rooms) is covered by
# the rows of its rooms.
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${MAP}" OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check-module-map: MAP must name a file and ROOT a folder (got '${MAP}', '${ROOT}')")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# row_<folder>: the rest of the folder's row.
file(STRINGS "${MAP}" rows REGEX "^[ \t]*\\| `[^`]+/` \\|")
set(mapped "")
foreach(row ${rows})
  string(REGEX MATCH "^[ \t]*\\| `([^`]+)/` \\|(.*)$" matched "${row}")
  list(APPEND mapped "${CMAKE_MATCH_1}")
  set("row_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
endforeach()

set(faults "")
foreach(folder ${mapped})
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    string(APPEND faults "\n  the map names ${folder}/, which does not exist")
  endif()
endforeach()

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
foreach(folder ${entries})
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    continue()
  endif()
  file(GLOB files LIST_DIRECTORIES false RELATIVE "${ROOT}/${folder}" "${ROOT}/${folder}/*")
  list(FILTER files EXCLUDE REGEX "^CMakeLists.txt$")
  if(NOT folder IN_LIST mapped)
    if(files)
      string(APPEND faults "\n  ${folder}/ is missing from the map")
    endif()
    continue()
  endif()
  foreach(file ${files})
    if(file MATCHES "^(.+)\\.(h|cpp)$")
      set(name "${CMAKE_MATCH_1}")
      string(FIND "${row_${folder}}" "`${name}`" at)
      if(at EQUAL -1)
        string(APPEND faults "\n  ${folder}/${file}: `${name}` is missing from the row of ${folder}/")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "The module map in ${MAP} does not match ${ROOT}:${faults}")
endif()
message(STATUS "The module map in ${MAP} names every folder and file of ${ROOT}")
