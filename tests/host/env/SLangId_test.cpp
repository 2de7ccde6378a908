// Language-id table and the choice of a package language section.
#include "env/SLangId.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IdCase {
    int id;
    const char* name;
};

// Every row of the table, in order. Two-digit rows are found by their
// primary id; where two rows share a code (26) the first one wins, and the
// four-digit rows are reached only by ids that no earlier row contains.
const IdCase kRows[] = {
    {54, "AFRIKAANS"},
    {28, "ALBANIAN"},
    {1, "ARABIC"},
    {45, "BASQUE"},
    {35, "BELARUSIAN"},
    {2, "BULGARIAN"},
    {3, "CATALAN"},
    {4, "CHINESE"},
    {26, "CROATIAN"},
    {5, "CZECH"},
    {6, "DANISH"},
    {19, "DUTCH"},
    {9, "ENGLISH"},
    {37, "ESTONIAN"},
    {56, "FAEROESE"},
    {41, "FARSI"},
    {11, "FINNISH"},
    {12, "FRENCH"},
    {7, "GERMAN"},
    {8, "GREEK"},
    {13, "HEBREW"},
    {14, "HUNGARIAN"},
    {15, "ICELANDIC"},
    {33, "INDONESIAN"},
    {16, "ITALIAN"},
    {17, "JAPANESE"},
    {18, "KOREAN"},
    {38, "LATVIAN"},
    {39, "LITHUANIAN"},
    {20, "NORWEGIAN"},
    {21, "POLISH"},
    {22, "PORTUGUESE"},
    {24, "ROMANIAN"},
    {25, "RUSSIAN"},
    {27, "SLOVAK"},
    {36, "SLOVENIAN"},
    {10, "SPANISH"},
    {29, "SWEDISH"},
    {30, "THAI"},
    {31, "TURKISH"},
    {34, "UKRAINIAN"},
    {42, "VIETNAMESE"},
    {2052, "CHINESE(SIMPLIFIED)"},
    {1028, "CHINESE(TRADITIONAL)"},
    {2067, "DUTCH(FLEMISH)"},
    {1043, "DUTCH(STANDARD)"},
    {2070, "PORTUGUESE(PORTUGAL)"},
    {1046, "PORTUGUESE(BRAZIL)"},
    {2074, "SERBIAN(LATIN)"},
    {3098, "SERBIAN(CYRILIC)"},
    // Substring matches: "52" first occurs in "= 2052", "0" + "0" never.
    {52, "CHINESE(SIMPLIFIED)"},
    {0, ""},
    {99, ""},
    {1024, ""},
};

TEST(SLangIdTable, EveryRowByItsId) {
    for (const IdCase& row : kRows) {
        EXPECT_EQ(SLangId::LanguageNameForId(row.id), row.name) << "id " << row.id;
    }
}

TEST(SLangIdTable, SerbianSharesCroatiansCode) {
    // SERBIAN = 26 comes after CROATIAN = 26 and so is never chosen.
    EXPECT_NE(std::string(SLangId::kLanguageTable).find("|SERBIAN      = 26|"), std::string::npos);
    EXPECT_EQ(SLangId::LanguageNameForId(26), "CROATIAN");
}

TEST(SLangIdUser, DefaultsToEnglishAndFollowsTheSetId) {
    EXPECT_EQ(SLangId::UserLanguageId(), 9);
    EXPECT_EQ(SLangId::GetUserLanguageName(), "ENGLISH");
    SLangId::SetUserLanguageId(7);
    EXPECT_EQ(SLangId::GetUserLanguageName(), "GERMAN");
    SLangId::SetUserLanguageId(9);
}

struct SelectCase {
    const char* wanted;
    const char* sections;
    const char* expected;
};

const SelectCase kSelect[] = {
    // The user's language, trimmed and without regard to ASCII case.
    {"GERMAN", "^|GERMAN|s0=de|^|English|s0=en|^", "|GERMAN|s0=de|"},
    {"GERMAN", "^|English|s0=en|^| German |s0=de|^", "| German |s0=de|"},
    {"GERMAN", "^|english|s0=en|^|german|s0=de|^", "|german|s0=de|"},
    // Fallback to English, then to a single section of any name.
    {"JAPANESE", "^|English|s0=en|^|French|s0=fr|^", "|English|s0=en|"},
    {"JAPANESE", "^|Deutsch|s0=de|^", "|Deutsch|s0=de|"},
    {"ENGLISH", "^|Deutsch|s0=de|^", "|Deutsch|s0=de|"},
    // Nothing fits: no section.
    {"JAPANESE", "^|French|s0=fr|^|German|s0=de|^", "*"},
    {"GERMAN", "", "*"},
    // The first of two sections of the same name.
    {"FRENCH", "^|French|s0=a|^|FRENCH|s0=b|^", "|French|s0=a|"},
};

TEST(SLangIdSelect, Table) {
    for (const SelectCase& c : kSelect) {
        EXPECT_EQ(SLangId::SelectLanguageSection(c.sections, c.wanted), c.expected)
            << "wanted " << c.wanted << " in " << c.sections;
    }
}

TEST(SLangIdSelect, UsesTheUserLanguage) {
    SLangId::SetUserLanguageId(7);
    EXPECT_EQ(SLangId::SelectLanguageSection("^|English|s0=en|^|German|s0=de|^"), "|German|s0=de|");
    SLangId::SetUserLanguageId(9);
    EXPECT_EQ(SLangId::SelectLanguageSection("^|German|s0=de|^|English|s0=en|^"), "|English|s0=en|");
}

}  // namespace
