// The record name rule over arbitrary names: an accepted name is relative,
// holds no ':', no forbidden character and no component that is empty, only
// dots and blanks, or a device - checked against a small reimplementation of
// those conditions here, so that the engine's rule cannot drift from them.
// The input is one name (NUL included).
#include "FuzzSupport.h"
#include "package/RecordName.h"

namespace {

// The device rule as the header states it, written independently.
bool DeviceComponent(const std::string& component) {
    std::string stem = component.substr(0, component.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::string upper;
    for (char c : stem) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
        upper == "CONOUT$") {
        return true;
    }
    if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0)) {
        const unsigned char d = static_cast<unsigned char>(upper[3]);
        return (d >= '0' && d <= '9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
    }
    return false;
}

bool OnlyDotsAndBlanks(const std::string& component) { return component.find_first_not_of(". ") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = Fuzz::Text(data, size);
    const UnPack::RecordNameVerdict verdict = UnPack::CheckRecordName(name);
    FUZZ_CHECK(UnPack::IsSafeRecordName(name) == (verdict == UnPack::RecordNameVerdict::kAccepted));
    FUZZ_CHECK(UnPack::RecordNameVerdictText(verdict) != nullptr);

    // Every component: the device rule against the one written here.
    std::vector<std::string> components;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            components.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    components.push_back(part);
    for (const std::string& component : components) {
        FUZZ_CHECK(UnPack::IsDeviceName(component) == DeviceComponent(component));
    }

    // The first rule broken, in the order of the verdicts.
    using V = UnPack::RecordNameVerdict;
    V expected = V::kAccepted;
    bool forbidden = false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') forbidden = true;
    }
    bool emptyComponent = false, dotsOnly = false, device = false;
    for (const std::string& component : components) {
        if (component.empty())
            emptyComponent = true;
        else if (OnlyDotsAndBlanks(component))
            dotsOnly = true;
        if (DeviceComponent(component)) device = true;
    }
    if (name.empty())
        expected = V::kEmpty;
    else if (name[0] == '\\' || name[0] == '/')
        expected = V::kAbsolute;
    else if (name.find(':') != std::string::npos)
        expected = V::kColon;
    else if (forbidden)
        expected = V::kForbiddenChar;
    else if (emptyComponent)
        expected = V::kEmptyComponent;
    else if (dotsOnly)
        expected = V::kDotsOnly;
    else if (device)
        expected = V::kDeviceName;
    if (verdict != expected) {
        std::fprintf(stderr, "verdict %d, expected %d\n", static_cast<int>(verdict), static_cast<int>(expected));
    }
    FUZZ_CHECK(verdict == expected);

    if (verdict == V::kAccepted) {
        FUZZ_CHECK(name[0] != '\\' && name[0] != '/');
        FUZZ_CHECK(name.find(':') == std::string::npos);
        FUZZ_CHECK(name.back() != '\\' && name.back() != '/');
    }
    return 0;
}
