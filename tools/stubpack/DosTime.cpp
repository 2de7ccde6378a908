#include "DosTime.h"

#include <sys/stat.h>

#include <ctime>

namespace Stubpack {

uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980 || year > 2107) return 0;
    const uint32_t date =
        (static_cast<uint32_t>(year - 1980) << 9) | (static_cast<uint32_t>(month) << 5) | static_cast<uint32_t>(day);
    const uint32_t time =
        (static_cast<uint32_t>(hour) << 11) | (static_cast<uint32_t>(minute) << 5) | static_cast<uint32_t>(second / 2);
    return (date << 16) | time;
}

uint32_t FileDosDateTime(const std::string& path) {
    std::tm local{};
#if defined(_WIN32)
    struct _stat64 info;
    if (_stat64(path.c_str(), &info) != 0) return 0;
    const __time64_t seconds = info.st_mtime;
    if (_localtime64_s(&local, &seconds) != 0) return 0;
#else
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return 0;
    const time_t seconds = info.st_mtime;
    if (localtime_r(&seconds, &local) == nullptr) return 0;
#endif
    return DosDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
}

}  // namespace Stubpack
