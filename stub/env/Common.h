// Common.h - module Common: the folders read from the registry or derived
// from the system folders, the origin of the setup, and placeholder
// expansion on the running system (the rules are in Placeholders.h; this
// module fills in the values).
//
// Registry texts are read in the registry view of Win64::Use64BitRegistryView
// (the 32-bit view on 64-bit Windows). Every folder getter takes `trailing`:
// set, the result ends with exactly one backslash; not set, a final
// backslash is removed. An empty result stays empty either way. Only the
// origin executable and folder are cached; every other folder is looked up
// again on each call. Nothing here reports an error.
#pragma once

#include <string>

#include "env/Placeholders.h"

namespace Common {

// "ProgramFilesDir" / "CommonFilesDir" under
// "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion"; empty when
// missing.
std::string GetProgramFilesDir(bool trailing);
std::string GetCommonFilesDir(bool trailing);

// "Start Menu" under the user's "...\CurrentVersion\Explorer\Shell Folders"
// key (HKEY_CURRENT_USER); empty when missing.
std::string GetStartMenuDir(bool trailing);

// "Fonts" under the same key when that folder exists; otherwise the
// Windows folder + "\Fonts".
std::string GetFontDir(bool trailing);

// The system folder without its last "32" when that folder exists;
// otherwise the Windows folder + "\System" when that exists; otherwise the
// system folder.
std::string GetSystem16Dir(bool trailing);

// The origin executable: the value of the switch "/OriginExe" of the
// process's command line (kept for the process once it is not empty);
// without it, the full path of the running executable.
std::string GetOriginExe();

// The folder of GetOriginExe (the running executable's folder when that has
// none), worked out on first use and kept for the process.
std::string GetOriginDir(bool trailing);

// The origin executable named by a command tail ("/OriginExe=..." with
// quotes dropped), or `exePath` when the tail names none.
std::string OriginExeIn(const std::string& commandTail, const std::string& exePath);

// Stores the install folder, the common install folder and the auxiliary
// install folder for later expansions; they stay until set again.
void SetInstallFolders(const std::string& installDir, const std::string& commonDir, const std::string& auxiliaryDir);

// The values of one expansion, read from the running system: user values,
// the clock and the user's date settings, the current folder, and (with
// folders set) every folder of the placeholders.
Placeholders::PlaceholderValues GatherPlaceholderValues(bool folders);

// Placeholders::ExpandPlaceholders on the values of the running system
// (only the values the text can need are read). The update cycle passes
// the suffix "\" and both flags set.
std::string ExpandPlaceholders(const std::string& text, const std::string& suffix, bool resolveRelative,
                               bool expandFolders);

}  // namespace Common
