#include "package/TGFileInfo.h"

#include <cstdint>
#include <vector>

#include "base/UtilsText.h"
#include "base/VSUB.h"
#include "env/SLangId.h"
#include "package/DescriptorName.h"
#include "package/PackageFormat.h"
#include "package/PackageToken.h"

using namespace PackageFormat;

namespace {

// The language section chosen for the whole process ("*" = none).
bool g_languageChosen = false;
std::string g_languageSection;

// Reads one length-prefixed info string at `position` and moves past it.
// False (text left empty) when the length is negative, implausibly large or
// runs past the end of the file.
bool ReadInfoString(ByteSource& file, int64_t& position, std::string& text) {
    uint32_t raw = 0;
    if (!file.ReadU32(position, raw)) return false;
    const int64_t length = static_cast<int32_t>(raw);
    if (length < 0 || length > kMaxInfoStringLength || length > file.Size() - position - 4) return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!file.ReadExact(position + 4, &bytes[0], bytes.size())) return false;
    text = std::move(bytes);
    position += 4 + length;
    return true;
}

int IntOrDefault(const std::string& text, int def) { return Utils::StrToInt32Def(Utils::Trim(text), def); }

}  // namespace

TGFileInfo::TGFileInfo(const std::string& path) {
    ByteSource file = ByteSource::FromFile(path);
    Load(file);
}

TGFileInfo TGFileInfo::FromBytes(const std::string& fileBytes) {
    ByteSource file = ByteSource::FromMemory(fileBytes);
    return FromSource(file);
}

TGFileInfo TGFileInfo::FromSource(ByteSource& file) {
    TGFileInfo info;
    info.Load(file);
    return info;
}

void TGFileInfo::Load(ByteSource& file) {
    if (!file.IsOpen()) return;
    header_ = PackageHeader::Read(file);
    if (!header_.HasPackageMagic()) return;
    int64_t position = header_.InfoOffset();
    // A damaged string leaves it and every later one empty: their positions
    // are unknown.
    if (!ReadInfoString(file, position, languageSections_)) return;
    if (!ReadInfoString(file, position, packageDescriptor_)) return;
    if (header_.InfoCount() > 2) ReadInfoString(file, position, downloadDescriptor_);
}

bool TGFileInfo::AskBeforeTempDrive() const { return header_.HasFlag(kFlagAskTempDrive); }
bool TGFileInfo::MorePartsFollow() const { return header_.HasFlag(kFlagMorePartsFollow); }
bool TGFileInfo::SpannedMedia() const { return header_.HasFlag(kFlagSpannedMedia); }
bool TGFileInfo::ShowActivityBar() const { return header_.HasFlag(kFlagActivityBar); }
bool TGFileInfo::AgentLogTrace() const { return header_.HasFlag(kFlagAgentLog); }

std::string TGFileInfo::InfoURL() const { return SUB::Get(packageDescriptor_, 0, ""); }
std::string TGFileInfo::InfoFileName() const {
    return DescriptorName::InfoNamePart(SUB::Get(packageDescriptor_, 1, ""));
}
std::string TGFileInfo::AgentName() const { return SUB::Get(packageDescriptor_, 2, ""); }
std::string TGFileInfo::UpdateTokenRaw() const { return SUB::Get(packageDescriptor_, 3, ""); }
std::string TGFileInfo::UpdateToken() const { return PackageToken::UnscrambleText(UpdateTokenRaw()); }
bool TGFileInfo::SilentSetup() const { return SUB::Get(packageDescriptor_, 4, "") == "1"; }
bool TGFileInfo::HasPublisherPin() const { return DescriptorHasPin(packageDescriptor_); }
std::vector<std::string> TGFileInfo::PublisherKeyPins() const { return DescriptorPins(packageDescriptor_); }
bool TGFileInfo::PackageVersion(int32_t& version) const { return DescriptorVersion(packageDescriptor_, version); }

bool TGFileInfo::DescriptorHasPin(const std::string& packageDescriptor) {
    return !Utils::Trim(SUB::Get(packageDescriptor, 5, "")).empty();
}

std::vector<std::string> TGFileInfo::DescriptorPins(const std::string& packageDescriptor) {
    std::vector<std::string> pins;
    const std::string field = SUB::Get(packageDescriptor, 5, "");
    size_t start = 0;
    while (start <= field.size()) {
        size_t end = field.find(',', start);
        if (end == std::string::npos) end = field.size();
        const std::string pin = Utils::LowerCase(Utils::Trim(field.substr(start, end - start)));
        if (!pin.empty()) pins.push_back(pin);
        start = end + 1;
    }
    return pins;
}

bool TGFileInfo::DescriptorVersion(const std::string& packageDescriptor, int32_t& version) {
    const std::string field = SUB::Get(packageDescriptor, 6, "");
    if (field.empty() || field.size() > 10) return false;
    int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX) return false;
    version = static_cast<int32_t>(value);
    return true;
}
std::string TGFileInfo::PartHashesField() const { return SUB::Get(packageDescriptor_, 7, ""); }

std::string TGFileInfo::DownloadURL() const { return SUB::Get(downloadDescriptor_, 0, ""); }
std::string TGFileInfo::DownloadFileName() const { return SUB::Get(downloadDescriptor_, 1, ""); }
bool TGFileInfo::DownloadAlways() const { return SUB::Get(downloadDescriptor_, 2, "") == "1"; }
std::string TGFileInfo::DownloadTokenRaw() const { return SUB::Get(downloadDescriptor_, 3, ""); }
std::string TGFileInfo::DownloadToken() const { return PackageToken::UnscrambleText(DownloadTokenRaw()); }
std::string TGFileInfo::DownloadSize() const { return SUB::Get(downloadDescriptor_, 4, ""); }

std::string TGFileInfo::OriginalFileName() const {
    return DescriptorName::OriginalNamePart(SUB::Get(packageDescriptor_, 1, ""));
}

bool TGFileInfo::SameToken(const TGFileInfo& other) const {
    return PackageToken::SameToken(DownloadTokenRaw(), other.DownloadTokenRaw());
}

std::string TGFileInfo::Text(const std::string& key, const std::string& def) const {
    if (!g_languageChosen) {
        g_languageSection = SLangId::SelectLanguageSection(languageSections_);
        g_languageChosen = true;
    }
    if (g_languageSection == "*") return def;
    return SUB::GetValue(g_languageSection, key, def, "");
}

int TGFileInfo::Charset() const { return IntOrDefault(Text("Charset", "0"), 0); }
int TGFileInfo::FontSize() const { return IntOrDefault(Text("FontSize", "8"), 8); }
std::string TGFileInfo::FontName() const { return Text("FontName", "Tahoma"); }

void TGFileInfo::ForgetLanguageChoice() {
    g_languageChosen = false;
    g_languageSection.clear();
}

double TGFileInfo::SpaceForClusterSize(uint64_t clusterSize) const {
    uint32_t result = header_.SpaceByClusterSize(0);
    for (int i = 1; i < kClusterSizeCount; ++i) {
        if (clusterSize >= (static_cast<uint64_t>(kSmallestClusterSize) << i)) result = header_.SpaceByClusterSize(i);
    }
    return static_cast<double>(result);
}
