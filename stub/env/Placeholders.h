// Placeholders.h - the rules of placeholder expansion: texts in angle
// brackets such as "<InstallDir>", "<ProgramFilesDir>" or "<Date=6>" in paths
// that the installer suite writes for the launcher (above all the path of the
// application the update agent shuts down). No <windows.h>: every value of
// the running system (folders, user names, the clock, the current folder) is
// passed in, and module Common (Common.h) fills them on Windows.
//
// The texts expanded here come from downloaded descriptor files, so any input
// must expand without a crash and in time linear in the size of the text and
// of the values inserted: every step is one pass over the text, and a text
// that would grow beyond kMaxExpandedLength is not expanded at all.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "base/UtilsPath.h"
#include "base/UtilsText.h"

namespace Placeholders {

// Longest text an expansion may produce (4 MiB). Values may themselves hold
// placeholders that later steps expand, so without a bound every step could
// multiply the length.
constexpr size_t kMaxExpandedLength = size_t(4) << 20;

// The values of one expansion. Folder values carry no trailing backslash
// (ExpandPlaceholders adds the caller's suffix where a path continues).
struct PlaceholderValues {
    // User, computer and Windows.
    std::string loggedUserName;   // <LoggedUserName>
    std::string registeredOwner;  // <UserName>
    std::string companyName;      // <CompanyName>: registered organization
    std::string computerName;     // <ComputerName>
    std::string domainName;       // <CurrentDomainName>

    // Install folders (SetInstallFolders).
    std::string installDir;        // <Application Folder>, <InstallDir>
    std::string installCommonDir;  // <Common Folder>, <InstallCommonDir>
    std::string installAuxDir;     // <Auxiliary Folder>, <InstallAuxDir>

    // System and registry folders.
    std::string windowsDir;                  // <Windows Directory>, <WinDir>
    std::string systemDir;                   // <System Directory>, <WinSysDir>, <WinSys32Dir>
    std::string system16Dir;                 // <System16 Directory>, <WinSys16Dir>
    std::string startMenuDir;                // <StartMenuDir>
    std::string programFilesDir;             // <ProgramFilesDir>
    std::string commonFilesDir;              // <CommonFilesDir>
    std::string fontDir;                     // <FontDir>
    std::string exeDir;                      // <SrcDir>, <ServiceDir>: folder of the running executable
    std::string originDir;                   // <OriginDir>
    std::string tempDir;                     // <TempDir>
    std::array<std::string, 8> runTimeDirs;  // <RunTimeDir_1> .. <RunTimeDir_8>

    // Shell folders.
    std::string userDir;
    std::string userAppDataDir;
    std::string userLocalAppDataDir;
    std::string myDocumentsDir;
    std::string userStartMenuDir;
    std::string userStartProgramMenuDir;
    std::string userDesktopDir;
    std::string documentsAndSettingsDir;
    std::string allUsersDir;
    std::string allUsersAppDataDir;
    std::string allUsersDocumentsDir;
    std::string allUsersStartMenuDir;
    std::string allUsersStartProgramMenuDir;
    std::string allUsersDesktopDir;

    // The clock and the user's date settings for "<Date=...>".
    Utils::DateTimeFields now;
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::array<std::string, 12> monthNames = {{"January", "February", "March", "April", "May", "June", "July", "August",
                                               "September", "October", "November", "December"}};

    // The folder relative paths are resolved against (an absolute path).
    std::string currentDir;

    // The double-byte lead-byte test of the backslash rules.
    Utils::LeadByteTest isLead = Utils::SystemLeadByte;
};

// The text with its placeholders replaced, in this order:
//  1. a text without "<" goes straight to step 8;
//  2. the first "<Date=" (any case) with a ">" somewhere after it: when the
//     code after "=" is "#" or "0".."7", the eight characters "<Date=", code
//     and the next character become the date (DatePlaceholderValue); any
//     other code leaves the text as it is;
//  3. user and computer placeholders, then "<LastExecutableExitCode>" and
//     "<ReqFreeDiskSpaceMB>" ("0");
//  4. installer-data placeholders ("<EnteredUserName>" .. "<SelectedLanguage>")
//     become the empty text;
//  5. without expandFolders the expansion goes on with step 8;
//  6. folder placeholders; the explicit ones ("<Application Folder>",
//     "<Windows Directory>", "<RunTimeDir_n>", ...) come first, and when one
//     of them (or "<UnInstallExePath>") was present, "<InstallDir>",
//     "<InstallCommonDir>" and "<InstallAuxDir>" are removed; "<AbsoluteDir>"
//     is removed; drives ("<WinDrive>": "C:\") and disks ("<WinDisk>": "C:")
//     get no suffix; every other folder gets `suffix` unless its first
//     occurrence ends the text, is followed by a blank, or ends a field of a
//     delimited list (followed by the text's first character, which also
//     ends the text and is neither "<" nor a letter);
//  7. when step 6 changed the text, doubled backslashes are collapsed
//     (Utils::CollapseBackslashes, keeping network paths and the pairs that
//     open later fields of a delimited list);
//  8. with resolveRelative set and "\.." or "..\" in the text: a text that
//     begins with "," or "|" and is a delimited list with at least one field
//     has each such field resolved (SUB::Put), any other text is resolved as
//     a whole (FullPath against values.currentDir).
// Names match case-insensitively; every occurrence is replaced (only the
// first for the date). A value inserted by one step is searched by the later
// steps, never again by its own step, so an expansion always ends. Unknown
// placeholders and other text in angle brackets stay as they are. A text
// that would grow beyond kMaxExpandedLength is returned unchanged.
std::string ExpandPlaceholders(const std::string& text, const std::string& suffix, bool resolveRelative,
                               bool expandFolders, const PlaceholderValues& values);

// The value of a date code: "#" "dd/mmmm/yyyy", "0" whole days since
// 1 January 2000 (negative before it), "1" "dd-mm-yy", "2" "mm-dd-yy",
// "3" "yy-mm-dd", "4" "dd-mm-yyyy", "5" "mm-dd-yyyy", "6" "yyyy-mm-dd",
// "7" "yyyy-mm-dd hh:nn:ss" (24 hours). "/" and ":" stand for the given
// separators, "mmmm" for the month's name. Sets `out` and returns true for
// these codes; any other code returns false and leaves `out` as it was.
bool DatePlaceholderValue(char code, const PlaceholderValues& values, std::string& out);

// The full path of `path` the way Windows resolves one (GetFullPathName)
// against the absolute folder `currentDir`: "/" is read as "\", a relative
// path is put under currentDir, a path rooted with "\" under its drive (or
// network share), "X:name" under currentDir when X is its drive and under
// "X:\" otherwise; "." segments and runs of backslashes are dropped, ".."
// removes the segment before it but never the drive or the share; a final
// segment loses its trailing dots and blanks; a final backslash is kept.
// Paths beginning with "\\?\" or "\\.\" are returned unchanged.
std::string FullPath(const std::string& path, const std::string& currentDir);

}  // namespace Placeholders
