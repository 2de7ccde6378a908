# The sources of stubpack's core, shared by its host build (CMakeLists.txt
# here) and the Windows package tests, which pack with the same code.
set(STUBPACK_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(STUBPACK_CORE_SOURCES
  "${STUBPACK_DIR}/PackInputs.cpp"
  "${STUBPACK_DIR}/InfoStrings.cpp"
  "${STUBPACK_DIR}/PublisherKey.cpp"
  "${STUBPACK_DIR}/TokenEncode.cpp"
  "${STUBPACK_DIR}/DosTime.cpp"
  "${STUBPACK_DIR}/RecordEncoder.cpp"
  "${STUBPACK_DIR}/OutputFile.cpp"
  "${STUBPACK_DIR}/PackageWriter.cpp"
  "${STUBPACK_DIR}/CommandLine.cpp"
)
