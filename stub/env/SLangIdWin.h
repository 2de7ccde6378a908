// SLangIdWin.h - the Win32 side of module SLangId: reads the user's language.
#pragma once

namespace SLangId {

// Reads the primary language id of the calling thread's locale (call it on
// the main thread at start) and stores it with SetUserLanguageId; stores 9
// (English) when no locale can be read. Returns the stored id.
int ReadUserLanguageId();

}  // namespace SLangId
