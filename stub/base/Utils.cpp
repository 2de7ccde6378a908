#include "base/Utils.h"

#include <windows.h>

#include <vector>

#include "base/TraceStream.h"

namespace Utils {

namespace {

// The code the environment variable "DVX" must hold to switch on the
// developer diagnostics.
const char kDeveloperCode[] = "586";

const DWORD kFolderBuffer = 261;

// A folder from one of the system's "copy into this buffer" queries.
template <class Query>
std::string QueryFolder(Query query, bool trailing) {
    char buffer[kFolderBuffer] = {};
    const UINT n = query(buffer, kFolderBuffer);
    if (n == 0 || n >= kFolderBuffer) return std::string();
    return SetTrailingBackslash(std::string(buffer, n), trailing);
}

}  // namespace

std::string GetExePath(bool nameOnly) {
    // Paths may be longer than MAX_PATH; grow until the name fits.
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (n == 0) return std::string();
        // A name that filled the whole buffer may have been cut.
        if (n < size || buffer.size() >= 32768) {
            const std::string path(buffer.data(), n < size ? n : size);
            return nameOnly ? ExtractNameNoExt(path, false) : path;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetExeFolder(bool trailing) {
    const std::string folder = ExtractFolder(GetExePath());
    return folder.empty() ? folder : SetTrailingBackslash(folder, trailing);
}

std::string GetWindowsFolder(bool trailing) {
    return QueryFolder([](char* b, UINT n) { return GetWindowsDirectoryA(b, n); }, trailing);
}

std::string GetSystemFolder(bool trailing) {
    return QueryFolder([](char* b, UINT n) { return GetSystemDirectoryA(b, n); }, trailing);
}

std::string GetTempFolder(bool trailing) {
    return QueryFolder([](char* b, UINT n) { return static_cast<UINT>(GetTempPathA(n, b)); }, trailing);
}

std::string GetCommandTail() {
    const char* raw = GetCommandLineA();
    const std::string path = GetExePath();
    return CommandTailOf(raw ? raw : "", ExtractFileName(path), path);
}

std::string GetSwitchValue(const std::string& name, const std::string& def) {
    return SwitchValueIn(GetCommandTail(), name, def);
}

int64_t GetSwitchInt(const std::string& name, int64_t def) { return SwitchIntIn(GetCommandTail(), name, def); }

bool HasSwitch(const std::string& name) { return HasSwitchIn(GetCommandTail(), name); }

std::string GetLastErrorText() {
    const DWORD code = GetLastError();
    char buffer[1024] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                                   sizeof(buffer), nullptr);
    SetLastError(code);
    if (n == 0) return "Error Reading \"SysUtils.SysErrorMessage(GetLastError)\"";
    return TrimRight(std::string(buffer, n < sizeof(buffer) ? n : sizeof(buffer)));
}

bool IsDeveloperMode() {
    static int cached = -1;  // -1 not yet read, 0 off, 1 on
    if (cached < 0) {
        char value[16] = {};
        const DWORD n = GetEnvironmentVariableA("DVX", value, sizeof(value));
        cached = n > 0 && n < sizeof(value) && std::string(value, n) == kDeveloperCode ? 1 : 0;
    }
    return cached == 1;
}

void TraceLine(const std::string& line) {
    try {
        VDebug::Trace() << line << VDebug::endl;
    } catch (...) {
        // The trace is best-effort.
    }
}

void TraceExceptionText(const std::string& message, const std::string& routine, const std::string& extra) {
    try {
        TraceLine(TraceExceptionLine(routine, extra, message));
    } catch (...) {
    }
}

void TraceException(const std::exception& e, const std::string& routine, const std::string& extra) {
    TraceExceptionText(e.what(), routine, extra);
}

}  // namespace Utils
