// UtilsPath.h - module Utils, pure part: backslash rules of paths and file
// names. No <windows.h>; nothing here touches the file system.
//
// Double-byte code pages (Japanese, Chinese, Korean) have characters whose
// second byte is 0x5C, the backslash. A backslash right after a lead byte is
// such a trail byte, not a separator, and is never removed or collapsed. Each
// function takes the lead-byte test as its last argument; the default asks the
// system's ANSI code page on Windows and knows no lead bytes elsewhere.
#pragma once

#include <string>

namespace Utils {

// True when the byte starts a double-byte character.
using LeadByteTest = bool (*)(unsigned char byte);

// The system's test (IsDBCSLeadByte on Windows; always false on other hosts).
bool SystemLeadByte(unsigned char byte);

// If the path has at least 3 characters and ends with a backslash that is
// not the trail byte of a double-byte character, that backslash is removed;
// then, when add is set, one backslash is appended. So "C:\" becomes "C:"
// without add and stays "C:\" with it; "" with add gives "\".
std::string SetTrailingBackslash(const std::string& path, bool add, LeadByteTest isLead = SystemLeadByte);

// A lone "\" gives the empty text; a longer text loses one final backslash
// unless it is a trail byte. Other texts are returned unchanged.
std::string ExcludeTrailingBackslash(const std::string& path, LeadByteTest isLead = SystemLeadByte);

// Every run of backslashes becomes one, except:
// - a text that begins with two or more backslashes keeps two (a network path);
// - when the text ends with its own first character (a delimited list such as
//   "|C:\a|\\srv\b|"), a pair right after that character stays (it opens a
//   network path in the second or a later field);
// - a backslash that is a trail byte is not counted as one.
// Texts of 2 characters or less are returned unchanged. With stripTrailing
// set, the result then goes through ExcludeTrailingBackslash.
std::string CollapseBackslashes(const std::string& path, bool stripTrailing, LeadByteTest isLead = SystemLeadByte);

// The separators below are "\", "/" and ":" outside double-byte characters.

// The file name after the last separator (the whole text when there is none),
// without its last extension; with all set, without everything from its first
// ".". "C:\a.b\setup.tar.gz" gives "setup.tar", with all "setup".
std::string ExtractNameNoExt(const std::string& path, bool all, LeadByteTest isLead = SystemLeadByte);

// The file name after the last separator (the whole text when there is
// none), extension kept.
std::string ExtractFileName(const std::string& path, LeadByteTest isLead = SystemLeadByte);

// Everything before the last separator, a "\" or "/" not included
// ("C:\a\b.exe" gives "C:\a", "C:\b.exe" gives "C:"), the ":" of a drive
// kept ("C:b.exe" gives "C:"); the empty text when there is no separator.
std::string ExtractFolder(const std::string& path, LeadByteTest isLead = SystemLeadByte);

}  // namespace Utils
