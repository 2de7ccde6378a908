#include "support/FileTimes.h"

namespace testsupport {

bool SetTimeOfDay(const std::string& path, int hour, int minute, int second) {
    SYSTEMTIME local;
    GetLocalTime(&local);
    local.wHour = static_cast<WORD>(hour);
    local.wMinute = static_cast<WORD>(minute);
    local.wSecond = static_cast<WORD>(second);
    local.wMilliseconds = 0;
    FILETIME localTime = {};
    FILETIME utc = {};
    if (!SystemTimeToFileTime(&local, &localTime) || !LocalFileTimeToFileTime(&localTime, &utc)) return false;
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const BOOL set = SetFileTime(file, nullptr, nullptr, &utc);
    CloseHandle(file);
    return set != FALSE;
}

FILETIME LastWrite(const std::string& path) {
    FILETIME written = {};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) written = data.ftLastWriteTime;
    return written;
}

}  // namespace testsupport
