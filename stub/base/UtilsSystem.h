// UtilsSystem.h - module Utils, pure part: the decisions and texts behind
// the Win32 system helpers (UtilsSystemWin.h, UtilsWindows.h), kept free of
// <windows.h> so they can be checked on any host.
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// The pause of each message round of Delay: `step` as given when it is not
// 0; otherwise milliseconds / 10, kept between 1 and 25.
int DelayStep(int step, int milliseconds);

// True on the NT family with version 6.2 (Windows 8) or later.
bool IsWindows8OrLaterVersion(bool winNT, uint32_t major, uint32_t minor);

// "a.b.c.d" from the two 32-bit halves of a file version (each half holds
// two 16-bit parts, the high one first).
std::string FileVersionText(uint32_t versionMS, uint32_t versionLS);

// The version text as asked for: unchanged unless width > 1 or count < 4;
// then "," becomes ".", everything but "." and digits is dropped, and the
// first `count` "."-separated fields (a missing or empty field counts as 0)
// are written with at least `width` digits and joined with "."
// ("5.2.0.17", width 2, count 3 gives "05.02.00"). count <= 0 gives "".
std::string NormaliseVersionText(const std::string& version, int width, int count);

// The trace line of a caught exception, without line end:
// " --- " + routine + "()" + (" --- " + extra when extra is not empty)
// + " --- " + message.
std::string TraceExceptionLine(const std::string& routine, const std::string& extra, const std::string& message);

}  // namespace Utils
