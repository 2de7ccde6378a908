// SLangId.h - module SLangId: which language section of a package the
// launcher speaks. The user's primary language id (set once at start by the
// Win32 side, SLangIdWin.h) is turned into a table name ("GERMAN"), and the
// package section of that name is chosen, falling back to "English".
//
// No <windows.h>: the language id is an input, so every row can be tested
// on any host.
#pragma once

#include <string>

namespace SLangId {

// The language-id table, one "|"-delimited list of 51 fields "NAME = code":
// 43 primary language ids, then 8 full locale ids. The order matters: the
// lookup takes the first field that matches.
extern const char* const kLanguageTable;

// The table name for a primary language id: the id in decimal with at least
// two digits ("07"), the first table field that contains those digits
// anywhere, its text before "=" trimmed ("GERMAN"). The empty text when no
// field matches.
std::string LanguageNameForId(int primaryLanguageId);

// Sets the user's primary language id for the rest of the process (the
// entry sequence calls SLangId::ReadUserLanguageId once, which lands here).
void SetUserLanguageId(int primaryLanguageId);

// The id given to SetUserLanguageId; 9 (English) when none was set.
int UserLanguageId();

// LanguageNameForId(UserLanguageId()).
std::string GetUserLanguageName();

// Picks a section from a list of language sections (each section a list
// whose field 0 is the language name):
// 1. the first section whose name, trimmed, equals wantedName, trimmed,
//    ignoring ASCII case;
// 2. else the same with "English";
// 3. else, when the list holds exactly one section, that section;
// 4. else "*" (no section).
// Returns the section text or "*".
std::string SelectLanguageSection(const std::string& sections, const std::string& wantedName);

// SelectLanguageSection(sections, GetUserLanguageName()).
std::string SelectLanguageSection(const std::string& sections);

}  // namespace SLangId
