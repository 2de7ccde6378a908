# Windows tests run under the 64-bit Wine loader. The CTest fixture "wine"
# gives every test run a fresh prefix and its own Xvfb display, and ends both
# when the run ends, whatever the tests' outcome.
set(SUITE_WINE_STATE "${CMAKE_BINARY_DIR}/wine")
set(SUITE_HARNESS_DIR "${CMAKE_SOURCE_DIR}/tests/harness")
set(CMAKE_CROSSCOMPILING_EMULATOR "${SUITE_HARNESS_DIR}/wine-run;${SUITE_WINE_STATE}")

# Every Windows program, fixture and test lands in one folder, so tests find
# the programs they start next to themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

add_test(NAME wine.setup COMMAND "${SUITE_HARNESS_DIR}/wine-fixture" start "${SUITE_WINE_STATE}")
set_tests_properties(wine.setup PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine.cleanup COMMAND "${SUITE_HARNESS_DIR}/wine-fixture" stop "${SUITE_WINE_STATE}")
set_tests_properties(wine.cleanup PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)

# suite_wine_gtest(<target>): the GoogleTest cases of a Windows test program,
# each run through Wine inside the fixture. They share one display, where a
# window of one test can take activation and keyboard focus from another's,
# so they run one at a time (the host tests still run beside them).
#
# The listing of a program's cases (test discovery, after its link) runs in a
# prefix of its own that the build makes first (target wine_discovery_prefix,
# without a time-out), so a listing only starts the program; like every
# 64-bit run it never waits on the 32-bit emulator (tests/harness/wine-env.sh).
add_custom_target(wine_discovery_prefix
  COMMAND "${SUITE_HARNESS_DIR}/wine-run" "${SUITE_WINE_STATE}" --prepare
  COMMENT "Wine prefix for listing the Windows tests"
  VERBATIM)
function(suite_wine_gtest target)
  add_dependencies(${target} wine_discovery_prefix)
  gtest_discover_tests(${target}
    TEST_PREFIX "win64."
    DISCOVERY_TIMEOUT 120
    PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 120 RESOURCE_LOCK wine_desktop)
endfunction()
