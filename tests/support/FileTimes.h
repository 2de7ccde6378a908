// The time stamps of files in a test: giving them the ones the code under
// test reads (a launcher's SETUP folder is named after the time of day of its
// file, so launchers of different tests get different times and never share
// one) and reading back the ones it wrote.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// Sets the file's last-write time to today at that local time of day.
// Returns false (the file unchanged) when the file cannot be opened or the
// time cannot be set.
bool SetTimeOfDay(const std::string& path, int hour, int minute, int second);

// The file's last-write time; all zero when it cannot be read.
FILETIME LastWrite(const std::string& path);

}  // namespace testsupport
