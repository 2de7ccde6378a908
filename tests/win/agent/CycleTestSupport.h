// Helpers of the update-cycle tests: an installation in a temporary folder
// (the fake application beside the agent's descriptor files), the fake
// application's log, and the trace lines the code under test writes.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/TraceStream.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

namespace cycletest {

// The installed application's file name (distinct, so that no program of
// another test is taken for it).
extern const char* const kAppName;

// A temporary installation: CycleApp.exe (the fake application) and the
// descriptor files app.info / app.original, bound as the agent's
// (AUFiles::BindDescriptorFiles with INFO file "app.info" and agent file
// "Agent.exe").
class Installation {
public:
    Installation();
    const std::string& Folder() const { return folder_.Path(); }
    std::string AppPath() const { return Folder() + kAppName; }
    // Writes the files (INI text); `original` gets [Directories] TargetDir
    // = the folder when it does not name one.
    void WriteInfo(const std::string& iniText);
    void WriteOriginal(const std::string& iniText);
    // Starts the application in `mode` and waits until its window exists
    // (for "nowindow": until its log shows the start). False on failure.
    bool StartApp(const std::string& mode);
    testsupport::ChildProcess& App() { return app_; }
    bool AppRunning();
    // The lines of fakeapp.log.
    std::vector<std::string> AppLog() const;
    // True once fakeapp.log has `count` lines starting with `prefix`; false
    // after timeoutMs.
    bool WaitForAppLog(const std::string& prefix, size_t count, DWORD timeoutMs) const;

private:
    testsupport::TempFolder folder_;
    testsupport::ChildProcess app_;
};

// The top-level window of the process; nullptr when none.
HWND WindowOfProcess(DWORD processId);

// Collects the trace stream of this process while it lives (thread-safe).
class TraceLines : public VDebug::TraceSink {
public:
    TraceLines();
    ~TraceLines();
    void Write(const char* data, std::size_t length) override;
    void Flush() override {}
    std::vector<std::string> Lines();
    bool Has(const std::string& line);
    // True once a line ending with `tail` was written; false after timeoutMs.
    bool WaitForLineEnding(const std::string& tail, DWORD timeoutMs);

private:
    std::mutex mutex_;
    std::string text_;
    VDebug::TraceSink* previous_ = nullptr;
};

// The name of a download folder of the agent ("X_Download_...") left in
// `folder` (with its trailing backslash); "" when there is none.
std::string DownloadFolderLeft(const std::string& folder);

// Lines of a text file (CR removed).
std::vector<std::string> FileLines(const std::string& path);

}  // namespace cycletest
