/*
 * Sets up a temporary installation for the update-cycle tests and reads back what happens in it.
 * The constructor copies the fake application into the folder and binds the agent's descriptor
 * files there. WriteInfo and WriteOriginal fill app.info and app.original. StartApp launches the
 * application and waits on fakeapp.log, which AppLog and WaitForAppLog read through FileLines.
 * TraceLines takes over the process's trace sink while it lives and rebinds the previous one when
 * destroyed.
 */
#include "CycleTestSupport.h"

#include "agent/core/AgentStateWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "support/Waits.h"

namespace cycletest {

const char* const kAppName = "CycleApp.exe";

Installation::Installation() {
    CopyFileA(testsupport::SiblingPath("fixture_cycle_app.exe").c_str(), AppPath().c_str(), FALSE);
    const std::string descriptor = "|http://127.0.0.1:1/none|app.info|Agent.exe|token|";
    AUFiles::BindDescriptorFiles(Folder(), descriptor);
    StubAU::BindAgentPackage(descriptor);
}

void Installation::WriteInfo(const std::string& iniText) {
    testsupport::WriteWholeFile(Folder() + "app.info", iniText);
}

void Installation::WriteOriginal(const std::string& iniText) {
    std::string text = iniText;
    // A TargetDir= anywhere in the caller's text is kept as given, and no second [Directories]
    // section is appended.
    if (text.find("TargetDir=") == std::string::npos) {
        std::string folder = Folder();
        // Folder() ends in a separator, so this drops it and TargetDir names the folder without a
        // trailing backslash.
        folder.pop_back();
        text += "\r\n[Directories]\r\nTargetDir=" + folder + "\r\n";
    }
    testsupport::WriteWholeFile(Folder() + "app.original", text);
}

std::string DownloadFolderLeft(const std::string& folder) {
    WIN32_FIND_DATAA found;
    // Only the first match is reported, so the search handle is closed at once.
    const HANDLE search = FindFirstFileA((folder + "X_Download_*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::string();
    FindClose(search);
    return found.cFileName;
}

HWND WindowOfProcess(DWORD processId) {
    struct Search {
        DWORD id;
        HWND found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            Search* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Returning FALSE stops the enumeration at the first top-level window the process
            // owns, so with several windows the one listed first wins.
            if (owner != s->id) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Installation::StartApp(const std::string& mode) {
    // Counting earlier starts first means the wait needs a new entry: with one start already
    // logged it waits for two.
    const size_t starts = AppLog().size();
    if (!app_.Start(testsupport::Quote(AppPath()) + " /mode=" + mode, Folder())) return false;
    if (!WaitForAppLog("start", starts + 1, 20000)) return false;
    if (mode == "nowindow") return true;
    // The fake application logs its start before it creates its window, so the log wait alone does
    // not prove the window exists.
    return testsupport::WaitUntil([this] { return WindowOfProcess(app_.Id()) != nullptr; }, 20000);
}

bool Installation::AppRunning() {
    // A zero timeout only polls. A handle that was never set counts as not running.
    return app_.Handle() != nullptr && WaitForSingleObject(app_.Handle(), 0) == WAIT_TIMEOUT;
}

std::vector<std::string> Installation::AppLog() const { return FileLines(Folder() + "fakeapp.log"); }

bool Installation::WaitForAppLog(const std::string& prefix, size_t count, DWORD timeoutMs) const {
    return testsupport::WaitUntil(
        [&] {
            size_t n = 0;
            // A line shorter than the prefix never matches, and an empty prefix counts every line.
            for (const std::string& line : AppLog()) n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
            return n >= count;
        },
        timeoutMs);
}

TraceLines::TraceLines() { previous_ = VDebug::BindTraceSink(this); }

TraceLines::~TraceLines() { VDebug::BindTraceSink(previous_); }

void TraceLines::Write(const char* data, std::size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.append(data, length);
}

std::vector<std::string> TraceLines::Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> lines;
    size_t begin = 0;
    // Only newline-terminated lines are returned, so a partly written last line waits in text_
    // until its newline arrives.
    for (size_t end = text_.find('\n'); end != std::string::npos; end = text_.find('\n', begin)) {
        std::string line = text_.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

bool TraceLines::Has(const std::string& line) {
    for (const std::string& l : Lines()) {
        if (l == line) return true;
    }
    return false;
}

bool TraceLines::WaitForLineEnding(const std::string& tail, DWORD timeoutMs) {
    return testsupport::WaitUntil(
        [&] {
            for (const std::string& l : Lines()) {
                // The size check comes first so that l.size() - tail.size() cannot wrap around.
                if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return true;
            }
            return false;
        },
        timeoutMs);
}

std::vector<std::string> FileLines(const std::string& path) {
    const std::string text = testsupport::ReadWholeFile(path);
    std::vector<std::string> lines;
    size_t begin = 0;
    // Unlike TraceLines::Lines, this keeps an unterminated last line. An empty file gives no
    // lines, and a final newline adds no empty line.
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

}  // namespace cycletest
