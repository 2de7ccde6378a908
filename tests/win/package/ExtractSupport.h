// Helpers of the extraction tests: packages written by stubpack's core or
// put together record by record, and runs of the driver program around
// ExtractPackage.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "PackOptions.h"
#include "support/TestProcess.h"

namespace unpacktest {

// A stand-in launcher image: "MZ", "PE" at 256, bytes 248..255 free.
std::string FakeLauncher();

// Options for a package at `out` on a fake launcher image kept in `folder`,
// with one language section whose "Error" text is "Fehler".
Stubpack::PackOptions LauncherOptions(const std::string& folder, const std::string& out);

// Writes `content` to a source file in `folder` and adds it under recordName.
void AddFile(Stubpack::PackOptions& options, const std::string& folder, const std::string& recordName,
             const std::string& content);

// Packs; returns the files written (empty and a test failure on error).
std::vector<std::string> Pack(const Stubpack::PackOptions& options);

// Pseudo-random bytes (they do not compress).
std::string Noise(size_t n, uint32_t seed);

// A record as stored: head, NUL, content, stored or zlib-compressed.
std::string StoredRecord(const std::string& body);
std::string CompressedRecord(const std::string& body);
std::string Body(const std::string& head, const std::string& content);

// A part without image holding the two info strings of LauncherOptions'
// language section, then `records` and a 74-byte header (FilesCount =
// filesCount, checksum computed).
std::string HandPackage(const std::vector<std::string>& records, int filesCount);

// The driver's outcome.
struct DriverResult {
    bool ended = false;
    std::map<std::string, std::string> values;  // run, checksum, failures, progress
    std::vector<std::string> trace;             // the lines of the trace stream
    DWORD processId = 0;
};

// A run of fixture_unpack_driver.exe in the background.
class DriverRun {
public:
    // Starts ExtractPackage(package, target) with the extra name=value
    // arguments; the result and trace files go next to the package.
    DriverRun(const std::string& package, const std::string& target, const std::vector<std::string>& args = {});
    DWORD Id() const { return child_.Id(); }
    // Waits for the end and reads the result.
    DriverResult Finish(DWORD timeoutMs = 30000);

private:
    testsupport::ChildProcess child_;
    std::string resultPath_;
    std::string tracePath_;
};

// Runs the driver to its end (no box is expected).
DriverResult Extract(const std::string& package, const std::string& target, const std::vector<std::string>& args = {});

// The files below folder (relative names, "\" separated) with their bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder);

}  // namespace unpacktest
