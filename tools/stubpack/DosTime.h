// DosTime.h - the 32-bit DOS date-and-time numbers of the record heads
// (date in the high word, time in the low word, local time, 2-second steps).
#pragma once

#include <cstdint>
#include <string>

namespace Stubpack {

// The DOS date-time of a local date and time; 0 for a year outside
// 1980..2107 (DOS dates cannot hold it; 0 leaves the extracted file's time
// as written). Seconds are halved (odd seconds round down).
uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second);

// The DOS date-time of a file's modification time in local time; 0 when
// the file cannot be read or its time is out of range.
uint32_t FileDosDateTime(const std::string& path);

}  // namespace Stubpack
