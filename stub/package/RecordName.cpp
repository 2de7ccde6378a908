#include "package/RecordName.h"

#include <cstring>
#include <vector>

#include "base/UtilsText.h"

namespace UnPack {

namespace {

constexpr char kSeparators[] = "\\/";
// Wildcards and redirections to Windows; no file name can hold them.
constexpr char kForbidden[] = "<>\"|?*";

// Windows reads runs of dots as steps up or strips them to nothing.
bool IsDotsOnly(const std::string& component) {
    for (char c : component) {
        if (c != '.' && c != ' ') return false;
    }
    return true;
}

bool IsForbiddenChar(char c) { return static_cast<unsigned char>(c) < 32 || std::strchr(kForbidden, c) != nullptr; }

// The digit of COMn and LPTn: 0..9, or the superscripts 1, 2, 3 that Windows
// also maps to the ports.
bool IsPortDigit(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= '0' && c <= '9') || u == 0xB9 || u == 0xB2 || u == 0xB3;
}

}  // namespace

bool IsDeviceName(const std::string& component) {
    // Windows ignores the extension of a device name and the blanks before it.
    std::string base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    base = Utils::UpperCase(base);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$") {
        return true;
    }
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           IsPortDigit(base[3]);
}

RecordNameVerdict CheckRecordName(const std::string& name) {
    if (name.empty()) return RecordNameVerdict::kEmpty;
    if (name[0] == '\\' || name[0] == '/') return RecordNameVerdict::kAbsolute;
    if (name.find(':') != std::string::npos) return RecordNameVerdict::kColon;
    for (char c : name) {
        if (IsForbiddenChar(c)) return RecordNameVerdict::kForbiddenChar;
    }
    // Each component rule over every component before the next rule, so that
    // the verdict is the first rule broken ("a/.//b" has an empty component).
    std::vector<std::string> components;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find_first_of(kSeparators, start);
        components.push_back(name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (const std::string& component : components) {
        if (component.empty()) return RecordNameVerdict::kEmptyComponent;
    }
    for (const std::string& component : components) {
        if (IsDotsOnly(component)) return RecordNameVerdict::kDotsOnly;
    }
    for (const std::string& component : components) {
        if (IsDeviceName(component)) return RecordNameVerdict::kDeviceName;
    }
    return RecordNameVerdict::kAccepted;
}

bool IsSafeRecordName(const std::string& name) { return CheckRecordName(name) == RecordNameVerdict::kAccepted; }

const char* RecordNameVerdictText(RecordNameVerdict verdict) {
    switch (verdict) {
        case RecordNameVerdict::kAccepted:
            return "accepted";
        case RecordNameVerdict::kEmpty:
            return "an empty name";
        case RecordNameVerdict::kAbsolute:
            return "an absolute path";
        case RecordNameVerdict::kColon:
            return "a drive or stream (\":\")";
        case RecordNameVerdict::kForbiddenChar:
            return "a character no Windows file name can hold";
        case RecordNameVerdict::kEmptyComponent:
            return "an empty folder component";
        case RecordNameVerdict::kDotsOnly:
            return "a component of dots and blanks only (\"..\")";
        case RecordNameVerdict::kDeviceName:
            return "a device name (CON, PRN, AUX, NUL, COM1, LPT1...)";
    }
    return "refused";
}

}  // namespace UnPack
