// VDebug.h - module VDebug, pure part: the text rules of the debug file
// and of the agent log, kept free of <windows.h> so they are tested on any
// host. The Win32 side (VDebugWin.h, WriteLog.h) supplies the clock, the thread
// id, the user's separators and the executable's path.
#pragma once

#include <cstdint>
#include <string>

#include "base/UtilsText.h"

namespace VDebug {

// Sinks of a debug mode: 0 viewer only, 1 file only, 2 both, any other
// value (3 and above, or negative) neither.
// Returns true when pieces of this mode are appended to the debug file.
bool DebugModeWritesFile(int mode);
// Returns true when pieces of this mode are sent to the viewer window.
bool DebugModeSendsToViewer(int mode);

// The piece with every line end made CR LF: a CR LF pair, a lone CR, a lone
// LF and a NUL byte each become CR LF ("a\nb\rc" gives "a\r\nb\r\nc").
// Returns the empty text for an empty piece.
std::string NormaliseLineEnds(const std::string& piece);

// Full path of the agent log for the executable at exePath: its folder (up
// to and including the last '\', '/' or ':'), then its file name with "X_"
// put in front unless the name already begins with "X_" (case-sensitive),
// with the extension replaced by ".log" (a name without extension gets
// ".log" added). "C:\a\setup.exe" gives "C:\a\X_setup.log"; "C:\a\X_s.exe"
// gives "C:\a\X_s.log". Returns the empty text when exePath is empty.
std::string LogFileNameFor(const std::string& exePath);

// One agent log line: the date and time as "dd/mm/yy HH:NN:SS" (two-digit
// fields, 24-hour clock, the year modulo 100) with dateSeparator in place of
// each "/" and timeSeparator in place of each ":", one blank, threadId in
// decimal right-aligned in 5 columns (longer numbers are not cut), prefix,
// message, CR LF. Example: "03/03/24 14:05:09  4056   Start\r\n". Fields out
// of their ranges are printed as they are.
std::string FormatLogLine(const Utils::DateTimeFields& now, std::uint32_t threadId, const std::string& dateSeparator,
                          const std::string& timeSeparator, const std::string& prefix, const std::string& message);

}  // namespace VDebug
