/*
 * Reads the calling thread's locale, takes its primary language id (9 when the locale gives 0) and
 * stores it with SetUserLanguageId.
 */
#include "env/SLangIdWin.h"

#include <windows.h>

#include "env/SLangId.h"

namespace SLangId {

int ReadUserLanguageId() {
    const LANGID language = LANGIDFROMLCID(GetThreadLocale());
    const int primary = language == 0 ? 9 : PRIMARYLANGID(language);
    SetUserLanguageId(primary);
    return primary;
}

}  // namespace SLangId
