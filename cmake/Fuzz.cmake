# The fuzz configuration: every pure module built with clang's coverage
# instrumentation and AddressSanitizer + UndefinedBehaviorSanitizer, and one
# libFuzzer program per parser of outside input (tests/fuzz). A sanitizer
# report aborts, so libFuzzer records it as a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SUITE_FLAVOR=fuzz needs clang (-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)")
endif()
set(SUITE_FUZZ_SANITIZERS "address,undefined")
add_compile_options(-fsanitize=fuzzer-no-link,${SUITE_FUZZ_SANITIZERS} -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=${SUITE_FUZZ_SANITIZERS})
