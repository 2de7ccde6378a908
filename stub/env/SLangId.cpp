/*
 * Maps primary language numbers to names in a delimited table and picks one section from a list of
 * language sections by name. SetUserLanguageId stores the number that GetUserLanguageName turns
 * into a name, and the one-argument SelectLanguageSection looks up that name, falling back to the
 * English section.
 */
#include "env/SLangId.h"

#include "base/UtilsText.h"
#include "base/VSUB.h"

namespace SLangId {

const char* const kLanguageTable =
    "|AFRIKAANS    = 54|ALBANIAN     = 28|ARABIC       = 01|BASQUE       = 45|BELARUSIAN   = 35"
    "|BULGARIAN    = 02|CATALAN      = 03|CHINESE      = 04|CROATIAN     = 26|CZECH        = 05"
    "|DANISH       = 06|DUTCH        = 19|ENGLISH      = 09|ESTONIAN     = 37|FAEROESE     = 56"
    "|FARSI        = 41|FINNISH      = 11|FRENCH       = 12|GERMAN       = 07|GREEK        = 08"
    "|HEBREW       = 13|HUNGARIAN    = 14|ICELANDIC    = 15|INDONESIAN   = 33|ITALIAN      = 16"
    "|JAPANESE     = 17|KOREAN       = 18|LATVIAN      = 38|LITHUANIAN   = 39|NORWEGIAN    = 20"
    "|POLISH       = 21|PORTUGUESE   = 22|ROMANIAN     = 24|RUSSIAN      = 25|SERBIAN      = 26"
    "|SLOVAK       = 27|SLOVENIAN    = 36|SPANISH      = 10|SWEDISH      = 29|THAI         = 30"
    "|TURKISH      = 31|UKRAINIAN    = 34|VIETNAMESE   = 42|CHINESE(SIMPLIFIED)  = 2052"
    "|CHINESE(TRADITIONAL) = 1028|DUTCH(FLEMISH)       = 2067|DUTCH(STANDARD)      = 1043"
    "|PORTUGUESE(PORTUGAL) = 2070|PORTUGUESE(BRAZIL)   = 1046|SERBIAN(LATIN)       = 2074"
    "|SERBIAN(CYRILIC)     = 3098|";

namespace {

// The user's number until SetUserLanguageId is called; UserLanguageId and GetUserLanguageName read
// it.
constexpr int kEnglishId = 9;
int g_userLanguageId = kEnglishId;

// Index of the first section named like `name` (both trimmed, ASCII case
// ignored); -1 when none.
int FindSection(const std::string& sections, int count, const std::string& name) {
    const std::string wanted = Utils::Trim(name);
    for (int i = 0; i < count; ++i) {
        const std::string section = SUB::Get(sections, i, "");
        // Field 0 of each section is its name.
        if (Utils::SameText(Utils::Trim(SUB::Get(section, 0, "")), wanted)) return i;
    }
    return -1;
}

}  // namespace

std::string LanguageNameForId(int primaryLanguageId) {
    // The two-digit text may match anywhere in a field, and the first match wins: 9 gives "09",
    // first found in "ENGLISH      = 09", which yields "ENGLISH"; 26 yields "CROATIAN", never
    // "SERBIAN".
    const std::string digits = Utils::ZeroPadInt(primaryLanguageId, 2);
    const std::string table = kLanguageTable;
    const int count = SUB::Count(table);
    for (int i = 0; i < count; ++i) {
        const std::string field = SUB::Get(table, i, "");
        if (field.find(digits) != std::string::npos) return Utils::Trim(Utils::Before(field, "=", field));
    }
    return std::string();
}

void SetUserLanguageId(int primaryLanguageId) { g_userLanguageId = primaryLanguageId; }

int UserLanguageId() { return g_userLanguageId; }

std::string GetUserLanguageName() { return LanguageNameForId(g_userLanguageId); }

std::string SelectLanguageSection(const std::string& sections, const std::string& wantedName) {
    const int count = SUB::Count(sections);
    // The wanted name is tried first, then "English"; a list holding a single section returns it
    // on the first try, whatever its name.
    for (const std::string& name : {wantedName, std::string("English")}) {
        const int index = FindSection(sections, count, name);
        if (index >= 0) return SUB::Get(sections, index, "");
        if (count == 1) return SUB::Get(sections, 0, "");
    }
    // "*" when neither name matches in a list of zero or several sections.
    return "*";
}

std::string SelectLanguageSection(const std::string& sections) {
    return SelectLanguageSection(sections, GetUserLanguageName());
}

}  // namespace SLangId
