# Helpers every CMakeLists of the project uses.

# The shipped build (win32) is built for size and for Windows XP: optimised
# for size (every installer carries the launcher; zlib, which does the heavy
# work of an extraction, comes prebuilt), every function and data item in a
# section of its own, so that the linker drops what no program uses
# (suite_deliverable), and compilers of the "win32" thread model
# (cmake/toolchain-mingw-i686.cmake), whose runtime needs nothing newer than
# XP. A tree first configured with other compilers keeps them, so it is
# refused here instead of shipping their runtime. No shipped program starts
# a thread (each process has one), so function-local statics go without the
# locks that guard their first use against other threads.
#
# Further flags of the shipped build, each for size:
# - no run-time type information: no shipped code asks for a type at run
#   time (exceptions keep theirs, the handlers need it);
# - call arguments pushed instead of stored into a frame area reserved in
#   advance, with the 4-byte stack alignment of the 32-bit Windows ABI
#   (nothing shipped needs more). GCC reserves the area whenever it probes
#   the stack, so probing goes: a frame touches its pages in order only if it
#   is smaller than a page (its lowest byte, touched first, must lie in the
#   guard page below the last one touched), hence frames above 3.5 KB and
#   variable-length arrays fail the build (allocate on the heap instead).
#
# The programs are optimised as a whole (link-time optimisation), in one
# partition: GCC 12 loses the local clones it shares between partitions
# ("undefined reference to ... lto_priv"). Dead-store elimination, store
# merging and code sinking stay off, as they crash GCC 12's link-time
# optimiser here ("binds_to_current_def_p"). The code generation flags go to
# the link as well, where the code is generated.
if(SUITE_FLAVOR STREQUAL "win32")
  set(suite_shipped_codegen -Os -mno-stack-arg-probe -mno-accumulate-outgoing-args -mpreferred-stack-boundary=2
                            -fno-tree-dse -fno-store-merging -fno-tree-sink
                            -Werror=frame-larger-than=3584 -Werror=vla)
  add_compile_options(-ffunction-sections -fdata-sections -fno-threadsafe-statics
                      $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti> ${suite_shipped_codegen})
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_link_options(${suite_shipped_codegen} -flto-partition=one)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -v ERROR_VARIABLE suite_compiler_about
                  OUTPUT_QUIET RESULT_VARIABLE suite_compiler_result)
  if(NOT suite_compiler_about MATCHES "Thread model: win32")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} is not of the win32 thread model; this build tree "
                        "was configured with other compilers: delete ${CMAKE_BINARY_DIR} and configure again.")
  endif()
endif()

# suite_strict(<target>): the warning level and -Werror of our own code.
function(suite_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(SUITE_WINDOWS)
    # windows.h: no min/max macros, nothing of the rarely used APIs.
    target_compile_definitions(${target} PRIVATE NOMINMAX WIN32_LEAN_AND_MEAN
                               _WIN32_WINNT=0x0601 WINVER=0x0601)
  endif()
endfunction()

# suite_static_runtime(<target>): static C/C++ runtimes, so the program's
# only imports are system DLLs (an installer runs from a bare temp folder).
function(suite_static_runtime target)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

# suite_deliverable(<target>): a shipped program; the win32 build links it
# without unused sections and without symbols, and copies it to dist/ under
# its output name. The linker strips (-s), so that a relayout step after the
# link (tools/pelayout, which stripping would undo) sees the final file.
#
# The default terminate handler of the C++ runtime prints the demangled type
# of the exception to stderr, which a GUI program does not have, and carries
# the 46 KB demangler for it: the shipped programs abort directly instead.
# They also take the C++ library's throw helpers from
# stub/base/ShippedStdThrow.cpp (see there).
function(suite_deliverable target)
  if(SUITE_FLAVOR STREQUAL "win32")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(c_prefix "_")  # 32-bit Windows symbols carry a leading underscore
    else()
      set(c_prefix "")
    endif()
    target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/stub/base/ShippedStdThrow.cpp")
    target_link_options(${target} PRIVATE -Wl,--gc-sections -s
      "-Wl,--defsym,${c_prefix}_ZN9__gnu_cxx27__verbose_terminate_handlerEv=${c_prefix}abort")
    # Unwind tables would keep every function alive, and repeat their common
    # parts in every object file: see tools/shippedlink and tools/ehcompact.
    include("${CMAKE_SOURCE_DIR}/tools/ehcompact/EhCompact.cmake")
    suite_eh_compact_tool(ehcompact)
    add_dependencies(${target} ehcompact_native)
    set(launcher "${CMAKE_SOURCE_DIR}/tools/shippedlink/shipped-link"
                 "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.shipped-link" "${ehcompact}")
    set_target_properties(${target} PROPERTIES C_LINKER_LAUNCHER "${launcher}" CXX_LINKER_LAUNCHER "${launcher}")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${SUITE_DIST_DIR}"
      COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:${target}>" "${SUITE_DIST_DIR}/"
      VERBATIM)
  endif()
endfunction()

# The shipped launcher is optimised as a whole, which only the 32-bit build
# does and which cannot run here. So that the Wine scenarios run code from the
# same whole-program optimiser, the test build's launcher (the one they pack)
# is optimised as a whole too: the product's libraries carry both their
# ordinary code and its intermediate form (fat objects); the unit-test
# programs link the ordinary code, the launcher the optimised whole.
set(SUITE_WHOLE_PROGRAM_SAFE -fno-tree-dse -fno-store-merging -fno-tree-sink)
function(suite_whole_program_objects target)
  if(SUITE_FLAVOR STREQUAL "win64")
    target_compile_options(${target} PRIVATE -flto -ffat-lto-objects ${SUITE_WHOLE_PROGRAM_SAFE})
  endif()
endfunction()

# suite_whole_program(<target>): links target optimised as a whole (win64;
# the win32 build optimises every program so).
function(suite_whole_program target)
  if(SUITE_FLAVOR STREQUAL "win64")
    suite_whole_program_objects(${target})
    target_link_options(${target} PRIVATE -flto -flto-partition=one ${SUITE_WHOLE_PROGRAM_SAFE})
  endif()
endfunction()

# suite_module_library(<target> <sources...>): one module library of stub/,
# with stub/ and the source root as include roots, our warning level, and
# the whole-program form of the test build. Each library names the
# libraries it uses with target_link_libraries; the graph points one way
# (see README.md).
function(suite_module_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/stub" "${CMAKE_SOURCE_DIR}")
  suite_strict(${target})
  suite_whole_program_objects(${target})
endfunction()

# suite_pure_library(<target> <sources...>): a module without <windows.h>,
# built in every configuration (also natively on the host, where its unit
# tests run).
function(suite_pure_library target)
  suite_module_library(${target} ${ARGN})
endfunction()

# suite_win_library(<target> <sources...>): a thin Win32 module; only the
# Windows configurations build it, so a call outside if(SUITE_WINDOWS) is a
# mistake of the caller's CMakeLists.
function(suite_win_library target)
  if(NOT SUITE_WINDOWS)
    message(FATAL_ERROR "suite_win_library(${target}): Windows configurations only")
  endif()
  suite_module_library(${target} ${ARGN})
endfunction()
