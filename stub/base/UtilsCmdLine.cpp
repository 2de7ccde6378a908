#include "base/UtilsCmdLine.h"

#include "base/UtilsText.h"
#include "base/VSUB.h"

namespace Utils {

namespace {

// The text after the first case-insensitive occurrence of `what`, or false
// when it does not occur.
bool CutThrough(const std::string& text, const std::string& what, std::string& rest) {
    const int pos = PosCI(what, text);
    if (pos == 0) return false;
    rest = text.substr(static_cast<size_t>(pos - 1) + what.size());
    return true;
}

}  // namespace

std::string CommandTailOf(const std::string& commandLine, const std::string& exeFileName, const std::string& exePath) {
    std::string rest;
    if (!exeFileName.empty() &&
        (CutThrough(commandLine, exeFileName + "\"", rest) || CutThrough(commandLine, exeFileName, rest))) {
        // What is left of '"C:\a\setup.exe"' without the quote after the
        // name, or the closing quote of a path given without extension.
        rest = Trim(rest);
        return rest.size() == 1 ? std::string() : rest;
    }
    rest = commandLine;
    const int pos = exePath.empty() ? 0 : PosCI(exePath, rest);
    if (pos > 0) rest.erase(static_cast<size_t>(pos - 1), exePath.size());
    return Trim(rest);
}

std::string SwitchValueIn(const std::string& tail, const std::string& name, const std::string& def) {
    std::string key = Trim(name);
    if (key.empty()) return def;
    const char switchChar = key[0] == '-' ? '-' : '/';
    key = Replace(key, std::string(1, switchChar), "");
    if (key.empty() || key == "=") return def;

    // One field per switch: " /a=1 /b=2" becomes "\1a=1\1b=2\1", a list
    // delimited by code 1, which cannot occur in a command line.
    std::string list = Replace(" " + tail, "\"", "");
    list = Replace(list, std::string(" ") + switchChar, "\x01");
    list = "\x01" + list + "\x01";
    return Trim(SUB::GetValue(list, key, def, ""));
}

int64_t SwitchIntIn(const std::string& tail, const std::string& name, int64_t def) {
    return StrToInt64Def(SwitchValueIn(tail, name, ""), def);
}

bool HasSwitchIn(const std::string& tail, const std::string& name) {
    const std::string key = Trim(name);
    if (key.empty()) return false;
    return PosCI(key + " ", tail + " ") > 0;
}

}  // namespace Utils
