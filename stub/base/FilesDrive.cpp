// Files: free space and ejecting a medium.
#include <windows.h>
#include <winioctl.h>

#include "base/FilesWin.h"
#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Files {

namespace {

using GetDiskFreeSpaceExFn = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

// "GetDiskFreeSpaceExA" is missing on the first 9x versions. Looked up once.
GetDiskFreeSpaceExFn ExtendedFreeSpaceQuery() {
    static int known = -1;  // -1 not yet looked up
    static GetDiskFreeSpaceExFn query = nullptr;
    if (known < 0) {
        query = SystemLibrary::BindAs<GetDiskFreeSpaceExFn>("kernel32.dll", "GetDiskFreeSpaceExA");
        known = query != nullptr ? 1 : 0;
    }
    return query;
}

void TraceOpen(const char* prefix, const std::string& device, HANDLE h) {
    const long long value = h == INVALID_HANDLE_VALUE ? -1LL : static_cast<long long>(reinterpret_cast<intptr_t>(h));
    Utils::TraceLine(prefix + device + " " + std::to_string(value));
}

}  // namespace

double FreeDiskSpace(const std::string& path) {
    GetDiskFreeSpaceExFn extended = ExtendedFreeSpaceQuery();
    const std::string folder = FreeSpaceQueryFolder(path, extended != nullptr);
    if (folder.empty()) return -1;
    if (extended != nullptr) {
        ULARGE_INTEGER available;
        ULARGE_INTEGER total;
        ULARGE_INTEGER free;
        if (extended(folder.c_str(), &available, &total, &free) ||
            extended(DriveRootOf(folder).c_str(), &available, &total, &free)) {
            return static_cast<double>(available.QuadPart);
        }
        return -1;
    }
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceA(folder.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) return -1;
    return static_cast<double>(sectorsPerCluster) * bytesPerSector * freeClusters;
}

bool EjectCD(const std::string& path) {
    try {
        if (path.empty()) return false;
        const char letter = Utils::UpperChar(path[0]);
        if (letter < 'A' || letter > 'Z') return false;
        const std::string root = std::string(1, letter) + ":\\";
        if (GetDriveTypeA(root.c_str()) != DRIVE_CDROM) return false;

        const std::string device = std::string("\\\\.\\") + letter + ":";
        HANDLE raw = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        TraceOpen("EjectCD-2: ", device, raw);
        if (raw == INVALID_HANDLE_VALUE) {
            raw = CreateFileA(device.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
            TraceOpen("EjectCD-3: ", device, raw);
        }
        WinHandles::UniqueHandle drive(raw);
        if (!drive) return false;
        DWORD returned = 0;
        return DeviceIoControl(drive.Get(), IOCTL_STORAGE_EJECT_MEDIA, nullptr, 0, nullptr, 0, &returned, nullptr) != 0;
    } catch (...) {
        return false;
    }
}

}  // namespace Files
