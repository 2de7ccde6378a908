// UtilsSystemWin.h - module Utils, Win32 part: facts about the user, the
// computer and Windows, the version of an executable, the screen resolution
// and the user's locale separators. Every function returns its stated
// default when the system cannot answer; nothing throws.
#pragma once

#include <string>

#include "base/UtilsText.h"

namespace Utils {

// Name of the logged-on user, trimmed; empty when unknown.
std::string GetLoggedUserName();

// Name of the computer, trimmed; empty when unknown.
std::string GetComputerNameText();

// Name of the domain (or computer) that holds the logged-on user's account;
// empty when the lookup fails.
std::string GetUserDomain();

// True on the NT family of Windows.
bool IsWinNT();

// True on the NT family with version 6.2 or later.
bool IsWindows8OrLater();

// The file version of an executable as "a.b.c.d" (an empty path means the
// running executable), normalised by NormaliseVersionText(text, width,
// count) when width > 1 or count < 4. When the file has no readable version
// resource: one exception line for "Utils.GetExeVersion" on the trace
// stream, and the empty text.
std::string GetExeVersion(const std::string& path = "", int width = 0, int count = 4);

// Logical pixels per inch in y of the screen, read once and kept; 96 when
// the screen cannot be asked (that answer is not kept).
int GetScreenDpi();

// points x GetScreenDpi() / 72, rounded to the nearest integer.
int PointsToPixels(int points);

// The user's decimal separator, date separator and time separator (first
// character of the locale's setting); '.', '/' and ':' when unknown.
char GetDecimalSeparator();
char GetDateSeparator();
char GetTimeSeparator();
// The user's date and time separators as the locale gives them (the whole
// setting); "/" and ":" when unknown.
std::string GetDateSeparatorText();
std::string GetTimeSeparatorText();

// The current local date and time (GetLocalTime).
DateTimeFields GetNowFields();

}  // namespace Utils
