// Utils.h - module Utils: the small operations through which the launcher
// touches the running system. Including this header gives the whole module:
// its pure parts (text, paths, command-line parsing, scrambling) and its
// Win32 parts (system facts, registry, INI files, windows and waiting).
// It brings <windows.h>: pure modules include the pure headers directly
// (UtilsText.h, UtilsPath.h, UtilsCmdLine.h, UtilsScramble.h, ...).
//
// This file: the running executable, the standard folders, the process's
// command line and switches, the last error's text, the developer switch and
// the exception trace line.
//
// Conventions: texts are single-byte strings in the system code page; an
// operation that cannot get its value returns the empty text or its stated
// default; nothing throws to its caller.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "base/UtilsCmdLine.h"
#include "base/UtilsIni.h"
#include "base/UtilsPath.h"
#include "base/UtilsRegistryWin.h"
#include "base/UtilsScramble.h"
#include "base/UtilsSystem.h"
#include "base/UtilsSystemWin.h"
#include "base/UtilsText.h"
#include "base/UtilsWindows.h"

namespace Utils {

// Full path of the running executable as the system reports it; with
// nameOnly set, its file name without folder and without its last
// extension. Empty when the system cannot tell.
std::string GetExePath(bool nameOnly = false);

// Folder of the running executable, with a trailing backslash when
// `trailing` is set, without one otherwise. Empty when unknown.
std::string GetExeFolder(bool trailing);

// The Windows folder, the system folder and the temporary-files folder,
// each with or without a trailing backslash. Empty when the system query
// fails (never a lone "\").
std::string GetWindowsFolder(bool trailing);
std::string GetSystemFolder(bool trailing);
std::string GetTempFolder(bool trailing);

// The parameters of the process's command line (CommandTailOf applied to
// the raw command line and the running executable's name and path).
std::string GetCommandTail();

// Switches of the process's own command line; see UtilsCmdLine.h.
// The value (trimmed) or `def`.
std::string GetSwitchValue(const std::string& name, const std::string& def);
// The value as a 64-bit integer, or `def` when absent or not a number.
int64_t GetSwitchInt(const std::string& name, int64_t def);
// True when the presence switch is given.
bool HasSwitch(const std::string& name);

// The system's message text for the calling thread's last error code
// (trailing line end removed); the last error code itself is left as it
// was. When no text can be built: 'Error Reading "SysUtils.SysErrorMessage(GetLastError)"'.
std::string GetLastErrorText();

// The developer switch: true only when the environment variable "DVX" holds
// the developer code. Read on first use and kept for the process.
bool IsDeveloperMode();

// Writes one line to the trace stream (standard output, flushed):
// TraceExceptionLine(routine, extra, message), the message being e.what()
// for the first form. Never throws.
void TraceException(const std::exception& e, const std::string& routine, const std::string& extra = "");
void TraceExceptionText(const std::string& message, const std::string& routine, const std::string& extra = "");

// Writes one line (a line end is added) to the trace stream. Never throws.
void TraceLine(const std::string& line);

}  // namespace Utils
