# Files signed at build time for the signature tests (make-signed-files.sh:
# throw-away keys made by openssl, signatures by osslsigncode).
#
# suite_signed_files(<target> <out-dir> <program> <program-target> [<more>...]):
# a target that signs copies of <program> (made by <program-target>) into
# <out-dir>, and each further program with key a (SHA-256 and SHA-1) and
# with the key nobody pins.
function(suite_signed_files target out_dir program program_target)
  set(script "${CMAKE_SOURCE_DIR}/tests/signing/make-signed-files.sh")
  add_custom_command(OUTPUT "${out_dir}/stamp"
    COMMAND ${CMAKE_COMMAND} -E remove_directory "${out_dir}"
    COMMAND sh "${script}" "${out_dir}" "${program}" ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch "${out_dir}/stamp"
    DEPENDS "${script}" ${program_target}
    COMMENT "Signing test files with throw-away keys"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${out_dir}/stamp")
endfunction()

# suite_signed_tiny_files(<target> <out-dir>): suite_signed_files of the
# smallest program, made by the mingw-w64 C compiler (which every build
# configuration has: the Windows builds need it).
function(suite_signed_tiny_files target out_dir)
  find_program(SUITE_MINGW_CC x86_64-w64-mingw32-gcc REQUIRED)
  set(program "${out_dir}-tiny.exe")
  add_custom_command(OUTPUT "${program}"
    COMMAND "${SUITE_MINGW_CC}" -nostdlib -e Start -Wl,--subsystem,console -o "${program}"
            "${CMAKE_SOURCE_DIR}/tests/signing/tiny.c"
    DEPENDS "${CMAKE_SOURCE_DIR}/tests/signing/tiny.c"
    VERBATIM)
  add_custom_target(${target}_program DEPENDS "${program}")
  suite_signed_files(${target} "${out_dir}" "${program}" ${target}_program)
endfunction()
