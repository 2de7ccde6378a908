/*
 * Turns the downloaded INFO file's shut-down method text and RunningProcess path into the
 * decisions of the stop and restart steps, all as functions of strings and flags only.
 * IsUsableRunningPath is the gate shared by RunningPathOf and RestartCommandLine, so a path it
 * refuses is neither matched by full path nor started again. StopPathOf is the looser fallback
 * that only cleans the text as ProcessViewer cleans program arguments. StopStateOf feeds
 * RestartWanted, so a restart can follow only a stop that this step caused.
 */
#include "agent/install/RunningProgram.h"

#include "base/UtilsPath.h"
#include "base/UtilsText.h"
#include "process/ProcessViewer.h"

namespace StubAU {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

ShutDownMethod ShutDownMethodOf(const std::string& text) {
    if (text == "Issue a Message Box") return ShutDownMethod::IssueMessageBox;
    if (text == "Using WM_CLOSE") return ShutDownMethod::UsingWmClose;
    if (text == "Using WM_QUIT") return ShutDownMethod::UsingWmQuit;
    if (text == "Using Terminate Process") return ShutDownMethod::UsingTerminate;
    if (text == "Don't Shut Down") return ShutDownMethod::DontShutDown;
    return ShutDownMethod::WaitOnly;
}

bool WaitsForExit(ShutDownMethod method) { return method != ShutDownMethod::DontShutDown; }

bool IsUsableRunningPath(const std::string& expandedPath) {
    for (char c : expandedPath) {
        if (c == '"' || static_cast<unsigned char>(c) < 32) return false;
    }
    const std::string& p = expandedPath;
    // A drive path needs more than three characters: "C:\" alone (size 3) is refused, while "C:\a"
    // (size 4) is accepted; "C:a", which is relative to that drive's current folder, fails the
    // separator test.
    const bool drive = p.size() > 3 && IsLetter(p[0]) && p[1] == ':' && IsSeparator(p[2]);
    // Both leading characters must be backslashes and the third must be no separator, so "\\srv"
    // passes but "\\\srv" and "//srv" do not.
    const bool network = p.size() > 2 && p[0] == '\\' && p[1] == '\\' && !IsSeparator(p[2]);
    return drive || network;
}

std::string RunningPathOf(const std::string& expandedPath) {
    return IsUsableRunningPath(expandedPath) ? expandedPath : std::string();
}

std::string StopPathOf(const std::string& expandedPath) {
    const std::string path = ProcessViewer::CleanProgramArgument(expandedPath);
    for (char c : path) {
        if (c == '"' || static_cast<unsigned char>(c) < 32) return std::string();
    }
    return path;
}

int32_t StopStateOf(bool wasRunning, bool runningNow) {
    if (!wasRunning) return kNotRunning;
    return runningNow ? kStillRunning : kStopped;
}

// kNotRunning gives no restart, so a program that was not running before the update is never
// started by it.
bool RestartWanted(bool restartProcess, int32_t stopState) { return restartProcess && stopState == kStopped; }

std::string CloseRequestText(const std::string& s15, const std::string& runningPath) {
    return Utils::Replace(s15, "PROG_NAME", Utils::ExtractFileName(runningPath));
}

std::string FinishTraceLine(bool restartWanted, bool restart, const std::string& runningPath) {
    return Utils::BoolText(restartWanted) + " " + Utils::BoolText(restart) + " >" + runningPath + "<";
}

// The quotes cannot be broken out of, because a usable path holds no '"' of its own.
std::string RestartCommandLine(const std::string& runningPath) {
    return IsUsableRunningPath(runningPath) ? "\"" + runningPath + "\"" : std::string();
}

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
    std::string base = folder;
    while (!base.empty() && base.back() == '\\') base.pop_back();
    // Trailing backslashes are dropped from the folder first. Example: folder "C:\App\" becomes
    // "C:\App"; then "C:\App\x.exe" passes (path[6] is '\'), while "C:\Apps\x.exe" fails (path[6]
    // is 's').
    if (base.empty() || path.size() <= base.size() + 1 || path[base.size()] != '\\') return false;
    if (Utils::UpperCase(path.substr(0, base.size())) != Utils::UpperCase(base)) return false;
    const std::string rest = path.substr(base.size() + 1);
    if (rest.find('/') != std::string::npos) return false;
    size_t start = 0;
    // The bound `<=` also checks the part after a trailing backslash: rest "sub\" yields the parts
    // "sub" and "", and the empty part refuses it. Rest "a\..\b" is refused at "..".
    while (start <= rest.size()) {
        size_t end = rest.find('\\', start);
        if (end == std::string::npos) end = rest.size();
        const std::string part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace StubAU
