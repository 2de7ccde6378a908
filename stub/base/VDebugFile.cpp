// VDebugFile.cpp - single-write appends for the debug file and the agent log.
#include "base/VDebugFile.h"

#include <windows.h>

#include "base/WinHandles.h"

namespace VDebug {

namespace {

constexpr std::size_t kMaxSingleWrite = 0x7FFFFFFF;

// CreateFile reports failure as INVALID_HANDLE_VALUE, which the owner
// treats as no handle.
using FileHandle = WinHandles::UniqueHandle;

FileHandle OpenForAppend(const std::string& path) {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    // Append-only access makes every write land at the current end of the
    // file, atomically against other writers.
    FileHandle file(
        CreateFileA(path.c_str(), FILE_APPEND_DATA, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid()) return file;
    // The 9x family knows only the generic access rights: write at the end
    // found now instead.
    FileHandle plain(
        CreateFileA(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!plain.Valid()) return plain;
    // INVALID_SET_FILE_POINTER is also a valid low half of a large offset.
    SetLastError(NO_ERROR);
    if (SetFilePointer(plain.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return FileHandle(nullptr);
    }
    return plain;
}

}  // namespace

bool AppendToFile(const std::string& path, const std::string& data) {
    if (path.empty()) return false;
    FileHandle file = OpenForAppend(path);
    if (!file.Valid()) return false;
    if (data.empty()) return true;
    // One WriteFile call takes at most a DWORD count; no trace text comes near.
    if (data.size() > kMaxSingleWrite) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    return ok && written == data.size();
}

}  // namespace VDebug
