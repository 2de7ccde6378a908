#include "support/TestProcess.h"

#include <tlhelp32.h>

#include <vector>

#include "support/Waits.h"

namespace testsupport {

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

std::string SiblingPath(const std::string& fileName) { return ProgramFolder() + fileName; }

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

ChildProcess::~ChildProcess() {
    Kill();
    if (process_) CloseHandle(process_);
}

bool ChildProcess::Start(const std::string& commandLine, const std::string& cwd, WORD showWindow) {
    if (process_) return false;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = showWindow;
    PROCESS_INFORMATION pi = {};
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.empty() ? nullptr : cwd.c_str(),
                        &si, &pi)) {
        return false;
    }
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
    return true;
}

bool ChildProcess::Wait(DWORD timeoutMs, DWORD* exitCode) {
    if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(process_, exitCode);
    return true;
}

void ChildProcess::Kill() {
    if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 255);
        WaitForSingleObject(process_, 5000);
    }
}

DWORD WaitForProcessNamed(const std::string& exeName, DWORD timeoutMs) {
    DWORD found = 0;
    WaitUntil(
        [&exeName, &found] {
            HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
            if (snapshot == INVALID_HANDLE_VALUE) return false;
            PROCESSENTRY32 entry = {};
            entry.dwSize = sizeof(entry);
            for (BOOL more = Process32First(snapshot, &entry); more && found == 0;
                 more = Process32Next(snapshot, &entry)) {
                if (lstrcmpiA(entry.szExeFile, exeName.c_str()) == 0) found = entry.th32ProcessID;
            }
            CloseHandle(snapshot);
            return found != 0;
        },
        timeoutMs);
    return found;
}

bool WaitForExitOf(DWORD id, DWORD timeoutMs, DWORD* exitCode) {
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, id);
    if (process == nullptr) return false;
    DWORD code = 0;
    const bool ended = WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (ended && exitCode != nullptr) *exitCode = code;
    return ended;
}

long RunAndWait(const std::string& commandLine, DWORD timeoutMs, const std::string& cwd) {
    ChildProcess child;
    if (!child.Start(commandLine, cwd)) return -1;
    DWORD code = 0;
    if (!child.Wait(timeoutMs, &code)) return -1;
    return static_cast<long>(code);
}

}  // namespace testsupport
