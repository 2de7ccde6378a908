// Reading extended dialog templates (DLGTEMPLATEEX) from a module's resources.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace updatertest {

struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    WORD classOrdinal = 0;  // 0x80 button, 0x82 static, ...; 0 when named
    std::wstring className;
    std::wstring text;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

// Parses an extended dialog template of size bytes. Returns false (with
// *dialog partly filled) when it is not one or is cut short.
bool ParseDialogTemplateEx(const void* data, size_t size, DialogTemplate* dialog);

}  // namespace updatertest
