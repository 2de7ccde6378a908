#include "net/InetHTTPWin.h"

#include <wininet.h>

#include <vector>

#include "base/FilesWrite.h"
#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "base/UtilsWindows.h"
#include "base/WinHandles.h"
#include "net/InetHTTP.h"
#include "net/VProgBarWin.h"

namespace InetHTTP {

namespace {

const char* const kLibrary = "WinINet.dll";
const DWORD kTimeoutMs = 180000;

using GetConnectedStateFn = BOOL(WINAPI*)(LPDWORD, DWORD);
using CloseHandleFn = BOOL(WINAPI*)(HINTERNET);
using OpenFn = HINTERNET(WINAPI*)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
using OpenUrlFn = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, LPCSTR, DWORD, DWORD, DWORD_PTR);
using QueryInfoFn = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, LPDWORD, LPDWORD);
using ReadFileFn = BOOL(WINAPI*)(HINTERNET, LPVOID, DWORD, LPDWORD);
using LastResponseFn = BOOL(WINAPI*)(LPDWORD, LPSTR, LPDWORD);
using SetOptionFn = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, DWORD);

// The library and its functions, each looked up on first use and kept.
// InternetGetLastResponseInfoA and InternetSetOptionA are bound the same
// way rather than imported: an imported WinINet would be searched for next
// to the launcher first, which runs elevated from the user's downloads.
struct WinInet {
    WinHandles::UniqueLibrary module;
    bool tried = false;
    GetConnectedStateFn getConnectedState = nullptr;
    CloseHandleFn closeHandle = nullptr;
    OpenFn open = nullptr;
    OpenUrlFn openUrl = nullptr;
    QueryInfoFn queryInfo = nullptr;
    ReadFileFn readFile = nullptr;
    LastResponseFn lastResponse = nullptr;
    SetOptionFn setOption = nullptr;
};

WinInet& Lib() {
    static WinInet lib;
    return lib;
}

HMODULE Module() {
    WinInet& lib = Lib();
    if (!lib.tried) {
        lib.tried = true;
        // Our own reference (full path in the system folder), given back by UnloadWinInet.
        lib.module.Reset(SystemLibrary::Load(kLibrary));
    }
    return lib.module.Get();
}

template <class Fn>
Fn Bound(Fn& slot, const char* name) {
    if (slot == nullptr) {
        HMODULE module = Module();
        if (module != nullptr) slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
    return slot;
}

// An open session or request, closed through the bound InternetCloseHandle.
class InternetHandle {
public:
    InternetHandle() = default;
    explicit InternetHandle(HINTERNET h) : handle_(h) {}
    ~InternetHandle() { Close(); }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Close() {
        if (handle_ == nullptr) return;
        CloseHandleFn close = Bound(Lib().closeHandle, "InternetCloseHandle");
        if (close != nullptr) close(handle_);
        handle_ = nullptr;
    }

private:
    HINTERNET handle_ = nullptr;
};

HINTERNET OpenSession(const char* agent) {
    OpenFn open = Bound(Lib().open, "InternetOpenA");
    return open == nullptr ? nullptr : open(agent, INTERNET_OPEN_TYPE_PRECONFIG, "", nullptr, 0);
}

// Every request asks the server to close the connection after its answer.
// Each transfer here is one request, so a kept connection would never be
// reused; kept, it stays in WinINet's pool after the transfer, and Wine's
// WinINet keeps a thread alive for about a minute to time it out. Where that
// thread's end met the end of the process (seen under the user-mode
// emulator), the launcher hung or ended with 0 instead of its setup
// program's exit code.
HINTERNET OpenUrl(HINTERNET session, const std::string& url, DWORD flags) {
    OpenUrlFn openUrl = Bound(Lib().openUrl, "InternetOpenUrlA");
    static const char kHeaders[] = "Connection: close\r\n";
    return openUrl == nullptr
               ? nullptr
               : openUrl(session, url.c_str(), kHeaders, static_cast<DWORD>(sizeof kHeaders - 1), flags, 0);
}

// The Content-Length header as text; false when there is none.
bool QueryLengthText(HINTERNET request, std::string& text) {
    QueryInfoFn query = Bound(Lib().queryInfo, "HttpQueryInfoA");
    if (query == nullptr) return false;
    char buffer[64] = {};
    DWORD size = sizeof buffer - 1;
    if (!query(request, HTTP_QUERY_CONTENT_LENGTH, buffer, &size, nullptr)) return false;
    text.assign(buffer, size < sizeof buffer ? size : sizeof buffer - 1);
    return true;
}

// The Last-Modified header as a packed date-time (date high, time low); 0
// when missing or not convertible.
uint32_t QueryStamp(HINTERNET request) {
    QueryInfoFn query = Bound(Lib().queryInfo, "HttpQueryInfoA");
    if (query == nullptr) return 0;
    SYSTEMTIME time = {};
    DWORD size = sizeof time;
    if (!query(request, HTTP_QUERY_LAST_MODIFIED | HTTP_QUERY_FLAG_SYSTEMTIME, &time, &size, nullptr)) return 0;
    FILETIME fileTime = {};
    WORD date = 0;
    WORD clock = 0;
    if (!SystemTimeToFileTime(&time, &fileTime) || !FileTimeToDosDateTime(&fileTime, &date, &clock)) return 0;
    return (static_cast<uint32_t>(date) << 16) | clock;
}

void SetTimeouts(HINTERNET session) {
    SetOptionFn setOption = Bound(Lib().setOption, "InternetSetOptionA");
    if (setOption == nullptr) return;
    const DWORD options[] = {INTERNET_OPTION_CONNECT_TIMEOUT,  INTERNET_OPTION_RECEIVE_TIMEOUT,
                             INTERNET_OPTION_SEND_TIMEOUT,     INTERNET_OPTION_RECEIVE_TIMEOUT,
                             INTERNET_OPTION_SEND_TIMEOUT,     INTERNET_OPTION_DATA_RECEIVE_TIMEOUT,
                             INTERNET_OPTION_DATA_SEND_TIMEOUT};
    for (DWORD option : options) {
        DWORD value = kTimeoutMs;
        setOption(session, option, &value, sizeof value);
    }
}

// Why the last WinINet call failed: the system's text for the error code
// (WinINet's own codes live in its message table), else the server's last
// response text; empty when neither says anything.
std::string FailureReason() {
    const DWORD code = GetLastError();
    std::string reason;
    if (code != 0) {
        char* text = nullptr;
        const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                            FORMAT_MESSAGE_FROM_SYSTEM | (Module() != nullptr ? FORMAT_MESSAGE_FROM_HMODULE : 0);
        const DWORD n = FormatMessageA(flags, Module(), code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
        if (n > 0 && text != nullptr) reason.assign(text, n);
        if (text != nullptr) LocalFree(text);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
    }
    if (reason.empty()) {
        LastResponseFn lastResponse = Bound(Lib().lastResponse, "InternetGetLastResponseInfoA");
        if (lastResponse != nullptr) {
            char buffer[1024] = {};
            DWORD error = 0;
            DWORD size = sizeof buffer;
            if (lastResponse(&error, buffer, &size)) reason.assign(buffer, size < sizeof buffer ? size : sizeof buffer);
        }
    }
    return reason;
}

// Deletes the part files of target (target + "." + digits) in its folder.
void DeletePartFiles(const std::string& target) {
    const size_t slash = target.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    WIN32_FIND_DATAA found = {};
    WinHandles::UniqueFind search(FindFirstFileA((folder + "*").c_str(), &found));
    if (!search) return;
    std::vector<std::string> doomed;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsPartFileName(name, found.cFileName)) {
            doomed.push_back(folder + found.cFileName);
        }
    } while (FindNextFileA(search.Get(), &found));
    for (const std::string& path : doomed) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
}

// One download from the opened request on. Returns the error text.
std::string Transfer(HWND owner, HINTERNET request, const std::string& url, const std::string& targetFile,
                     TProgBar* progress, std::string& content) {
    const std::string displayName = DisplayName(url);
    const std::string failed = displayName + " --- Error downloading file";
    std::string lengthText;
    uint64_t length = 0;
    const bool hasLength = QueryLengthText(request, lengthText) && ParseContentLength(lengthText, length);
    uint32_t size = 0;
    if (!AnnouncedSize(hasLength, length, size)) return failed + " (Content-Length " + lengthText + " is too large)";
    const uint32_t stamp = QueryStamp(request);
    if (size == 0) return url + " --- File Not Found !";

    const bool toFile = !targetFile.empty();
    if (!toFile && size != kUnknownSize && size > kMemoryCap) return failed + " (too large)";
    if (reinterpret_cast<ULONG_PTR>(owner) > 10) ShowWindow(owner, SW_SHOW);

    std::string partFile;
    WinHandles::UniqueHandle part;
    TransferEnd end;
    if (toFile) {
        partFile = PartFileName(targetFile, size, stamp);
        DeletePartFiles(targetFile);
        part.Reset(CreateFileA(partFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!part) end.writeFailed = true;
    }
    const uint32_t chunk = ChunkSize(size);
    if (progress != nullptr) {
        const ProgressRange range = StartRange(0, chunk, size);
        progress->SetRange(range.position, range.maximum);
    }

    std::string errorText;
    ReadFileFn readFile = Bound(Lib().readFile, "InternetReadFile");
    // On the heap: the shipped build keeps every stack frame below a page.
    std::vector<char> buffer(kMaxChunk);
    bool normalEnd = false;
    while (!end.writeFailed) {
        Utils::YieldX(2);
        DWORD n = 0;
        ZeroMemory(buffer.data(), buffer.size());
        if (readFile == nullptr || !readFile(request, buffer.data(), chunk, &n)) {
            const std::string reason = FailureReason();
            errorText = failed + (reason.empty() ? std::string() : " (" + reason + ")");
            end.readFailed = true;
            n = 0;
        } else if (n == 0) {
            normalEnd = true;
        } else {
            end.received += n;
            if (PastCap(toFile, size, end.received)) {
                errorText = failed + " (the response is too large)";
                end.writeFailed = true;
            } else if (toFile) {
                if (!Files::WriteAll(part.Get(), buffer.data(), n)) end.writeFailed = true;
            } else {
                content.append(buffer.data(), n);
            }
        }
        if (n > 0 && progress != nullptr) progress->Step();
        if (n == 0 || AbortTransfers()) break;
    }
    end.aborted = AbortTransfers();
    // A loop left by the abort flag or a failure has not reached the end.
    if (!normalEnd && !end.readFailed && !end.aborted) end.writeFailed = true;
    part.Reset();

    const bool complete = TransferComplete(size, end);
    if (complete && toFile && !MoveFileExA(partFile.c_str(), targetFile.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const std::string reason = Utils::GetLastErrorText();
        errorText = failed + " (" + reason + ")";
    }
    if (end.aborted) {
        errorText = "Download Aborted";
    } else if (!complete && errorText.empty()) {
        errorText = failed;
    }
    if (!errorText.empty()) content.clear();
    return errorText;
}

}  // namespace

void HTTP_DownloadFile_Incremental(HWND owner, const std::string& url, const std::string& targetFile,
                                   std::string& errorText, TProgBar* progress, std::string& content) {
    errorText.clear();
    content.clear();
    HTTP_TouchUrl(url);
    {
        InternetHandle session(OpenSession("HTTP_Connect_3"));
        if (!session) {
            errorText = "Unable to initialize \"WinINet.dll\"";
        } else {
            SetTimeouts(session.Get());
            InternetHandle request(
                OpenUrl(session.Get(), WithHttpPrefix(url), INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE));
            if (!request) {
                // A certificate the system refuses fails here: the user and
                // the trace are told which check failed.
                const std::string secure = SecureFailureText(GetLastError());
                errorText = "Unable to open Internet Connection: " + url;
                if (!secure.empty()) errorText += " (" + secure + ")";
            } else {
                errorText = Transfer(owner, request.Get(), url, targetFile, progress, content);
            }
        }
    }
    if (!errorText.empty()) {
        Utils::TraceLine(std::to_string(GetCurrentProcessId()) + " HTTP_DownloadFile_Incremental: " + errorText);
    }
}

int32_t HTTP_GetFileSize(const std::string& url) {
    HTTP_TouchUrl(url);
    InternetHandle session(OpenSession("HTTP_Connect_2"));
    if (!session) return -1;
    InternetHandle request(OpenUrl(session.Get(), url, 0));
    if (!request) return -1;
    std::string text;
    uint64_t length = 0;
    int32_t result = -1;
    if (QueryLengthText(request.Get(), text) && ParseContentLength(text, length) && length <= 0x7FFFFFFF) {
        result = static_cast<int32_t>(length);
    }
    Utils::TraceLine("HTTP_GetFileSize=" + std::to_string(result) + "  " + url);
    return result;
}

void HTTP_TouchUrl(const std::string& url) {
    InternetHandle session(OpenSession("HTTP_Connect_2"));
    if (!session) return;
    InternetHandle request(OpenUrl(session.Get(), url, 0));
}

bool IsInternetConnected(std::string& reason) {
    reason.clear();
    GetConnectedStateFn query = Bound(Lib().getConnectedState, "InternetGetConnectedState");
    DWORD flags = 0;
    if (query != nullptr && query(&flags, 0)) return true;
    reason = Utils::GetLastErrorText();
    return false;
}

bool IsInternetConnected() {
    std::string reason;
    return IsInternetConnected(reason);
}

namespace {
// Set by the main window's first close request; read by every transfer.
bool g_abortTransfers = false;
}  // namespace

bool AbortTransfers() { return g_abortTransfers; }

void SetAbortTransfers(bool value) { g_abortTransfers = value; }

void UnloadWinInet() {
    WinInet& lib = Lib();
    lib.getConnectedState = nullptr;
    lib.closeHandle = nullptr;
    lib.open = nullptr;
    lib.openUrl = nullptr;
    lib.queryInfo = nullptr;
    lib.readFile = nullptr;
    lib.lastResponse = nullptr;
    lib.setOption = nullptr;
    lib.module.Reset();
    lib.tried = false;
}

}  // namespace InetHTTP
