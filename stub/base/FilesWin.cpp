#include "base/FilesWin.h"

#include <windows.h>

#include <limits>

#include "base/Files.h"
#include "base/FilesWrite.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Files {

namespace {

using WinHandles::UniqueFind;
using WinHandles::UniqueHandle;

// The largest piece handed to one ReadFile/WriteFile call.
const DWORD kMaxIo = 1u << 30;

// SetFilePointerEx and GetFileSizeEx are missing on the 9x family; the
// classic calls with a high part do the same everywhere.
bool MoveTo(HANDLE file, int64_t offset, DWORD method) {
    LONG high = static_cast<LONG>(offset >> 32);
    const DWORD low = SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFF), &high, method);
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR);
}

bool SizeOf(HANDLE file, int64_t& size) {
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    size = (static_cast<int64_t>(high) << 32) | low;
    return true;
}

// Writes data[0..count); returns the bytes actually written.
uint64_t WriteBytes(HANDLE file, const char* data, uint64_t count) {
    uint64_t done = 0;
    while (done < count) {
        const DWORD piece = static_cast<DWORD>(count - done < kMaxIo ? count - done : kMaxIo);
        DWORD written = 0;
        if (!WriteFile(file, data + done, piece, &written, nullptr) || written == 0) break;
        done += written;
    }
    return done;
}

int32_t Clamp32(uint64_t value) {
    const uint64_t top = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value < top ? value : top);
}

}  // namespace

bool CreateFolderWithParents(const std::string& folder) {
    const std::string path = Utils::ExcludeTrailingBackslash(folder);
    if (path.empty()) return false;
    if (DirectoryExists(path)) return true;
    const std::string parent = Utils::ExtractFolder(path);
    if (!parent.empty() && parent.size() < path.size() && !DirectoryExists(parent)) CreateFolderWithParents(parent);
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    const DWORD error = GetLastError();
    if (DirectoryExists(path)) return true;  // made by someone else meanwhile
    SetLastError(error);
    return false;
}

UniqueHandle OpenForWriting(const std::string& path, bool append) {
    UniqueHandle h(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h && append && !MoveTo(h.Get(), 0, FILE_END)) h.Reset();
    return h;
}

UniqueHandle CreateNewForWriting(const std::string& path) {
    return UniqueHandle(
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

UniqueHandle ContinueWriting(const std::string& path) {
    UniqueHandle h(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h && !MoveTo(h.Get(), 0, FILE_END)) h.Reset();
    return h;
}

UniqueHandle HoldForReading(const std::string& path) {
    return UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteAll(HANDLE file, const char* data, uint64_t size) { return WriteBytes(file, data, size) == size; }

bool SetFileDate(HANDLE file, PackedFileDate date) {
    FILETIME local;
    FILETIME utc;
    return DosDateTimeToFileTime(HIWORD(date), LOWORD(date), &local) && LocalFileTimeToFileTime(&local, &utc) &&
           SetFileTime(file, nullptr, nullptr, &utc);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

PackedFileDate GetFileDate(const std::string& path) {
    if (path.empty()) return 0;
    WIN32_FIND_DATAA data;
    UniqueFind find(FindFirstFileA(path.c_str(), &data));
    if (!find) return 0;
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time)) {
        return 0;
    }
    return (static_cast<PackedFileDate>(date) << 16) | time;
}

int64_t FileSizeByName(const std::string& pathOrMask) {
    if (pathOrMask.empty()) return 0;
    WIN32_FIND_DATAA data;
    UniqueFind find(FindFirstFileA(pathOrMask.c_str(), &data));
    if (!find) return 0;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ReadFilePart(const std::string& file, int64_t maxLength, int64_t offset) {
    try {
        if (!FileExists(file)) return std::string();
        UniqueHandle h(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        int64_t size = 0;
        if (!h || !SizeOf(h.Get(), size)) return std::string();
        const int64_t n = ReadPartLength(size, maxLength, offset);
        if (n <= 0 || !MoveTo(h.Get(), offset, FILE_BEGIN)) return std::string();

        std::string text(static_cast<size_t>(n), '\0');
        uint64_t done = 0;
        while (done < static_cast<uint64_t>(n)) {
            const uint64_t left = static_cast<uint64_t>(n) - done;
            DWORD got = 0;
            if (!ReadFile(h.Get(), &text[done], static_cast<DWORD>(left < kMaxIo ? left : kMaxIo), &got, nullptr) ||
                got == 0) {
                return std::string();  // a short read gives nothing
            }
            done += got;
        }
        return text;
    } catch (...) {
        return std::string();  // no memory for the text
    }
}

bool WriteFileText(const std::string& file, const std::string& text, PackedFileDate date, bool append,
                   const ProgressCallback& progress) {
    if (file.empty()) return false;
    UniqueHandle h = append ? OpenForWriting(file, true)
                            : UniqueHandle(CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) return false;

    const uint64_t length = text.size();
    uint64_t written = 0;
    try {
        if (progress || length > kMaxChunk) {
            char stop = 0;
            if (progress) progress(0, 0, Clamp32(length), 0, 1, &stop);
            const uint64_t chunk = WriteChunkSize(length);
            while (written < length && stop == 0) {
                const uint64_t piece = length - written < chunk ? length - written : chunk;
                const uint64_t n = WriteBytes(h.Get(), text.data() + written, piece);
                written += n;
                if (progress) progress(0, 0, Clamp32(length), Clamp32(written), 1, &stop);
                if (n == 0) break;
            }
        } else if (length > 0) {
            written = WriteBytes(h.Get(), text.data(), length);
        }
    } catch (...) {
        // A listener that throws ends the writing like the stop flag.
    }
    const bool ok = written == length;
    if (ok && date != 0) SetFileDate(h.Get(), date);
    return ok;
}

bool AppendFileText(const std::string& file, const std::string& text, PackedFileDate date) {
    if (file.empty()) return false;
    UniqueHandle h = OpenForWriting(file, true);
    if (!h) return false;
    const uint64_t written = text.empty() ? 0 : WriteBytes(h.Get(), text.data(), text.size());
    if (date != 0) SetFileDate(h.Get(), date);
    return written == text.size();
}

bool SameContents(const std::string& a, const std::string& b) {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    UniqueHandle first(
        CreateFileA(a.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    UniqueHandle second(
        CreateFileA(b.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    int64_t size = 0;
    int64_t otherSize = 0;
    if (!first || !second || !SizeOf(first.Get(), size) || !SizeOf(second.Get(), otherSize) || size != otherSize) {
        return false;
    }
    const DWORD kPiece = 65536;
    std::string one(kPiece, '\0');
    std::string two(kPiece, '\0');
    for (int64_t done = 0; done < size;) {
        const DWORD want = static_cast<DWORD>(size - done < kPiece ? size - done : kPiece);
        DWORD gotOne = 0;
        DWORD gotTwo = 0;
        if (!ReadFile(first.Get(), &one[0], want, &gotOne, nullptr) ||
            !ReadFile(second.Get(), &two[0], want, &gotTwo, nullptr) || gotOne != want || gotTwo != want ||
            one.compare(0, want, two, 0, want) != 0) {
            return false;
        }
        done += want;
    }
    return true;
}

}  // namespace Files
