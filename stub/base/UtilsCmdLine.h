// UtilsCmdLine.h - module Utils, pure part: the parameters of a command line
// and its switches. The Win32 side (Utils.h: GetCommandTail, GetSwitchValue,
// GetSwitchInt, HasSwitch) feeds these with the process's raw command line.
//
// Switch syntax: a value switch is "/Name=value" (or "-Name=value" when the
// name is asked for with a leading "-"); the name is matched without regard
// to case, blanks before "=" are ignored, the value runs to the next blank
// followed by the switch character or to the end and is trimmed. Double
// quotes anywhere in the parameters are dropped before the search, so a
// quoted path with blanks is one value, but a value can never contain " /".
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// The parameters of commandLine: the text after the program's own path,
// trimmed. exeFileName is the running program's file name (no folder),
// exePath its full path. Tried in this order, case-insensitively:
//   exeFileName + '"' occurs: everything up to and including that quote goes;
//   exeFileName occurs: everything up to and including it goes;
//   exePath occurs: that path is deleted where it stands.
// In the first two cases a remainder of one character (after trimming) is
// taken as empty. When nothing occurs, the whole command line (trimmed).
std::string CommandTailOf(const std::string& commandLine, const std::string& exeFileName, const std::string& exePath);

// Trimmed value of the switch `name` ("/OriginExe" or "/OriginExe=") in the
// parameters `tail`; `def` when the name is empty or the switch is absent or
// has no "=". A switch written as "/Name=" with nothing after it gives "".
std::string SwitchValueIn(const std::string& tail, const std::string& name, const std::string& def);

// SwitchValueIn(tail, name, "") as a decimal 64-bit integer (optional sign,
// digits only); `def` when absent, empty or not such a number.
int64_t SwitchIntIn(const std::string& tail, const std::string& name, int64_t def);

// True when the trimmed name followed by one blank occurs in tail + " ",
// case-insensitively ("/hide" is in "/a=1 /HIDE", "/hid" is not). An empty
// name gives false.
bool HasSwitchIn(const std::string& tail, const std::string& name);

}  // namespace Utils
