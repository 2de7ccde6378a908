#include "InfoStrings.h"

#include <algorithm>
#include <vector>

#include "TokenEncode.h"
#include "package/PackageToken.h"
#include "package/PartHashes.h"

namespace Stubpack {

namespace {

// Appends `field` and the list's delimiter (the first forbidden character)
// to `list`; false with an error when the field holds a forbidden character
// (the delimiter of its list or of the enclosing list).
bool AppendField(std::string& list, const std::string& field, const std::string& forbidden, const std::string& what,
                 std::string& error) {
    const size_t bad = field.find_first_of(forbidden);
    if (bad != std::string::npos) {
        error = what + " \"" + field + "\" contains \"" + field[bad] + "\", the delimiter of its list";
        return false;
    }
    list += field;
    list += forbidden[0];
    return true;
}

bool BuildDescriptor(const std::vector<std::pair<std::string, std::string>>& fields, std::string& out,
                     std::string& error) {
    out.assign(1, kListDelimiter);
    for (const auto& field : fields) {
        if (!AppendField(out, field.second, std::string(1, kListDelimiter), field.first, error)) return false;
    }
    return true;
}

bool ScrambleField(const std::string& plain, uint64_t seed, const std::string& what, std::string& out,
                   std::string& error) {
    out.clear();
    if (plain.empty()) return true;
    if (plain.size() > kMaxTokenLength) {
        error = what + " is longer than " + std::to_string(kMaxTokenLength) + " characters";
        return false;
    }
    out = ScrambleToken(plain, seed);
    std::string check;
    if (!PackageToken::TryUnscrambleText(out, check) || check != plain) {
        error = what + " could not be scrambled";
        return false;
    }
    return true;
}

// Field 7 after the descriptor's fields, the ones it lacks before it
// written empty.
void AppendPartHashes(std::string& descriptor, const std::string& partHashes) {
    const auto fields = std::count(descriptor.begin(), descriptor.end(), kListDelimiter) - 1;
    for (auto field = fields; field < PartHashes::kPartHashesField; ++field) descriptor += kListDelimiter;
    descriptor += partHashes;
    descriptor += kListDelimiter;
}

bool IsDecimal(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::string BuildInfoStrings(const PackOptions& options, uint64_t tokenSeed, InfoStrings& out,
                             const std::string& partHashes) {
    std::string error;
    const std::string sectionForbidden = std::string(1, kListDelimiter) + kSectionListDelimiter;

    out.languageSections.assign(1, kSectionListDelimiter);
    if (options.languages.empty()) out.languageSections += kSectionListDelimiter;
    for (const LanguageSection& language : options.languages) {
        std::string section(1, kListDelimiter);
        if (!AppendField(section, language.name, sectionForbidden, "language name", error)) return error;
        for (const auto& text : language.texts) {
            const std::string field = text.first + "=" + text.second;
            if (!AppendField(section, field, sectionForbidden, "text of language \"" + language.name + "\"", error)) {
                return error;
            }
        }
        out.languageSections += section;
        out.languageSections += kSectionListDelimiter;
    }

    std::string updateToken;
    if (!ScrambleField(options.updateToken, tokenSeed, "update token", updateToken, error)) return error;
    std::vector<std::pair<std::string, std::string>> packageFields = {{"INFO address", options.infoURL},
                                                                      {"INFO file name", options.infoFileName},
                                                                      {"agent name", options.agentName},
                                                                      {"update token", updateToken},
                                                                      {"silent flag", options.silentSetup ? "1" : ""}};
    if (!options.publisherKeyPins.empty() || !options.packageVersion.empty()) {
        std::string pins;
        for (const std::string& pin : options.publisherKeyPins) pins += (pins.empty() ? "" : ",") + pin;
        packageFields.push_back({"publisher key pins", pins});
        if (!options.packageVersion.empty() && !IsDecimal(options.packageVersion)) {
            return "package version \"" + options.packageVersion + "\" is not a decimal number";
        }
        packageFields.push_back({"package version", options.packageVersion});
    }
    if (!BuildDescriptor(packageFields, out.packageDescriptor, error)) return error;
    if (!partHashes.empty()) AppendPartHashes(out.packageDescriptor, partHashes);

    out.count = 2;
    out.downloadDescriptor.clear();
    if (options.hasDownload) {
        if (!options.downloadSize.empty() && !IsDecimal(options.downloadSize)) {
            return "download size \"" + options.downloadSize + "\" is not a decimal number of bytes";
        }
        std::string downloadToken;
        if (!ScrambleField(options.downloadToken, tokenSeed + 1, "download token", downloadToken, error)) return error;
        if (!BuildDescriptor({{"download address", options.downloadURL},
                              {"download file name", options.downloadFileName},
                              {"always-download flag", options.downloadAlways ? "1" : ""},
                              {"download token", downloadToken},
                              {"download size", options.downloadSize}},
                             out.downloadDescriptor, error)) {
            return error;
        }
        out.count = 3;
    }
    return std::string();
}

}  // namespace Stubpack
