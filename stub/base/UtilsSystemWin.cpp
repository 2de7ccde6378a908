/*
 * Win32 queries about the running system: user, computer and domain names, OS version tests, a
 * file's version resource, the screen's DPI, the locale's separators and the local time. The
 * version-resource functions are bound once, through a function-local static VersionApi, on the
 * first GetExeVersion call. The DPI is kept in a static after the first valid reading. The
 * separator functions share LocaleText, and both version tests read the OS version through
 * GetVersionInfo.
 */
#include "base/UtilsSystemWin.h"

#include <windows.h>

#include <vector>

#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Utils {

namespace {

// Character buffer for user and computer names; a longer name makes the system call fail, and the
// empty text is returned.
const DWORD kNameBuffer = 256;

// The version-information functions of "version.dll", bound by name from the
// system folder: the library is no known DLL, so a static import would let a
// file of that name beside the program be loaded in its place.
struct VersionApi {
    using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
    using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
    using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
    SizeFn infoSize = SystemLibrary::BindAs<SizeFn>("version.dll", "GetFileVersionInfoSizeA");
    InfoFn info = SystemLibrary::BindAs<InfoFn>("version.dll", "GetFileVersionInfoA");
    QueryFn query = SystemLibrary::BindAs<QueryFn>("version.dll", "VerQueryValueA");
    // GetExeVersion proceeds only when all three functions were bound.
    bool Complete() const { return infoSize != nullptr && info != nullptr && query != nullptr; }
};

bool GetVersionInfo(OSVERSIONINFOA& info) {
    // GetVersionExA requires a structure that has been zeroed and has dwOSVersionInfoSize set
    // before the call.
    info = OSVERSIONINFOA();
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExA(&info) != 0;
}

// The locale's setting of that type; `fallback` when the locale gives none.
std::string LocaleText(LCTYPE type, const char* fallback) {
    // 16 characters hold a separator; a setting that does not fit makes the call return 0, and the
    // fallback is used.
    char buffer[16] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof(buffer));
    // n counts the terminating zero, so n > 1 means the setting has at least one character.
    return n > 1 && buffer[0] != '\0' ? std::string(buffer) : std::string(fallback);
}

char LocaleChar(LCTYPE type, char def) {
    // A one-character fallback makes [0] of the result equal def when the locale gives no setting.
    const char fallback[2] = {def, '\0'};
    return LocaleText(type, fallback)[0];
}

}  // namespace

std::string GetLoggedUserName() {
    char buffer[kNameBuffer] = {};
    DWORD size = kNameBuffer;
    if (!GetUserNameA(buffer, &size)) return std::string();
    return Trim(std::string(buffer));
}

std::string GetComputerNameText() {
    char buffer[kNameBuffer] = {};
    DWORD size = kNameBuffer;
    if (!GetComputerNameA(buffer, &size)) return std::string();
    return Trim(std::string(buffer));
}

std::string GetUserDomain() {
    const std::string user = GetLoggedUserName();
    if (user.empty()) return std::string();
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use = SidTypeUnknown;
    // The first call only learns the sizes; it fails by design.
    LookupAccountNameA(nullptr, user.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
    // Both sizes must have been reported by the first call; otherwise the account could not be
    // looked up.
    if (sidSize == 0 || domainSize == 0) return std::string();
    std::vector<BYTE> sid(sidSize);
    // One character more than the reported size, and the vector starts zeroed, so the domain text
    // is always terminated.
    std::vector<char> domain(domainSize + 1);
    if (!LookupAccountNameA(nullptr, user.c_str(), sid.data(), &sidSize, domain.data(), &domainSize, &use)) {
        return std::string();
    }
    return std::string(domain.data());
}

bool IsWinNT() {
    OSVERSIONINFOA info;
    return GetVersionInfo(info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsWindows8OrLater() {
    OSVERSIONINFOA info;
    if (!GetVersionInfo(info)) return false;
    return IsWindows8OrLaterVersion(info.dwPlatformId == VER_PLATFORM_WIN32_NT, info.dwMajorVersion,
                                    info.dwMinorVersion);
}

std::string GetExeVersion(const std::string& path, int width, int count) {
    const std::string file = path.empty() ? GetExePath() : path;
    // Bound once, on the first call; C++11 makes the initialisation of a function-local static
    // thread-safe.
    static const VersionApi api;
    if (!api.Complete()) {
        TraceExceptionText("version.dll is missing", "Utils.GetExeVersion", file);
        return std::string();
    }
    DWORD ignored = 0;
    // An empty path, when GetExePath also gives nothing, skips the call and is treated like a size
    // of 0.
    const DWORD size = file.empty() ? 0 : api.infoSize(file.c_str(), &ignored);
    if (size == 0) {
        TraceExceptionText(GetLastErrorText(), "Utils.GetExeVersion", file);
        return std::string();
    }
    // The buffer is never smaller than 16384 bytes, and its whole size is passed to the info call.
    std::vector<char> data(size < 16384 ? 16384 : size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The query for "\\" returns the root block; the size check guarantees that fixed can be read
    // as a whole VS_FIXEDFILEINFO.
    if (!api.info(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
        !api.query(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || fixed == nullptr ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        TraceExceptionText("No fixed file version information", "Utils.GetExeVersion", file);
        return std::string();
    }
    return NormaliseVersionText(FileVersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS), width, count);
}

int GetScreenDpi() {
    static int cached = 0;
    // Only a positive reading is stored, so a failed reading returns 96 and a later call tries
    // again.
    if (cached > 0) return cached;
    WinHandles::WindowDC screen(nullptr);
    if (!screen.Valid()) return 96;
    const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    if (dpi <= 0) return 96;
    cached = dpi;
    return cached;
}

// MulDiv rounds the result, so 12 points at 96 DPI give 16 pixels.
int PointsToPixels(int points) { return MulDiv(points, GetScreenDpi(), 72); }

char GetDecimalSeparator() { return LocaleChar(LOCALE_SDECIMAL, '.'); }
char GetDateSeparator() { return LocaleChar(LOCALE_SDATE, '/'); }
char GetTimeSeparator() { return LocaleChar(LOCALE_STIME, ':'); }
std::string GetDateSeparatorText() { return LocaleText(LOCALE_SDATE, "/"); }
std::string GetTimeSeparatorText() { return LocaleText(LOCALE_STIME, ":"); }

// Local time, copied field by field; the day of the week is not copied.
DateTimeFields GetNowFields() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    DateTimeFields t;
    t.year = now.wYear;
    t.month = now.wMonth;
    t.day = now.wDay;
    t.hour = now.wHour;
    t.minute = now.wMinute;
    t.second = now.wSecond;
    t.millisecond = now.wMilliseconds;
    return t;
}

}  // namespace Utils
