// Package information over an arbitrary carrier file: header location,
// header, info strings, language sections and the descriptor fields.
#include "FuzzSupport.h"
#include "base/VSUB.h"
#include "env/SLangId.h"
#include "package/ByteSource.h"
#include "package/PackageHeader.h"
#include "package/PackageToken.h"
#include "package/TGFileInfo.h"

namespace {

bool AllZero(const PackageHeader::Bytes& bytes, size_t from) {
    for (size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = Fuzz::Text(data, size);
    ByteSource source = ByteSource::FromMemory(bytes);
    FUZZ_CHECK(source.IsOpen() && source.Size() == static_cast<int64_t>(size));

    // Header location: an executable only with "MZ" at 0 and "PE" at 256.
    const bool executable = size >= 258 && bytes.compare(0, 2, "MZ") == 0 && bytes.compare(256, 2, "PE") == 0;
    FUZZ_CHECK(PackageHeader::IsExecutable(source) == executable);
    if (!executable) FUZZ_CHECK(PackageHeader::PackageEndOffset(source) == 0);
    const int64_t dataEnd = PackageHeader::PackageDataEnd(source);
    FUZZ_CHECK(dataEnd > 0 || dataEnd == static_cast<int64_t>(size));

    // Header: all 0, or min(H, 74) with only its first HeaderLength - 4
    // bytes read, InfoCount never 0.
    const PackageHeader header = PackageHeader::Read(source);
    const int32_t length = header.HeaderLength();
    if (length == 0) {
        FUZZ_CHECK(AllZero(header.bytes(), 0));
    } else {
        FUZZ_CHECK(length >= 4 && length <= PackageFormat::kHeaderLength);
        FUZZ_CHECK(header.InfoCount() != 0);
        FUZZ_CHECK(dataEnd >= length && dataEnd <= static_cast<int64_t>(size));
        std::array<uint8_t, PackageFormat::kHeaderLength> rest = header.bytes();
        // HeaderLength and InfoCount are set after the read.
        for (size_t i = PackageFormat::kHeaderLengthPos; i < rest.size(); ++i) rest[i] = 0;
        rest[PackageFormat::kInfoCountPos] = 0;
        FUZZ_CHECK(AllZero(rest, static_cast<size_t>(length - 4)));
    }
    FUZZ_CHECK(header.SpaceByClusterSize(-1) == 0 && header.SpaceByClusterSize(9) == 0);

    // Info strings: each lies inside the file; none without PackageMagic.
    TGFileInfo::ForgetLanguageChoice();
    const TGFileInfo info = TGFileInfo::FromBytes(bytes);
    FUZZ_CHECK(info.Header().bytes() == header.bytes());
    if (!info.HasPackage()) {
        FUZZ_CHECK(info.LanguageSections().empty() && info.PackageDescriptor().empty() &&
                   info.DownloadDescriptor().empty());
    }
    FUZZ_CHECK(info.LanguageSections().size() + info.PackageDescriptor().size() + info.DownloadDescriptor().size() <=
               size);
    if (info.InfoCount() <= 2) FUZZ_CHECK(info.DownloadDescriptor().empty());

    // Descriptor fields.
    // The name part ends the folder part at the last backslash, slash or
    // colon (the host has no double-byte code page).
    const std::string infoFile = info.InfoFileName();
    FUZZ_CHECK(infoFile.find_first_of("\\/:") == std::string::npos);
    const std::string original = info.OriginalFileName();
    FUZZ_CHECK(original.size() >= 9 && original.compare(original.size() - 9, 9, ".original") == 0);
    FUZZ_CHECK(original.find('.') == original.size() - 9);
    (void)info.InfoURL();
    (void)info.AgentName();
    (void)info.SilentSetup();
    (void)info.DownloadURL();
    (void)info.DownloadFileName();
    (void)info.DownloadAlways();
    (void)info.DownloadSize();
    std::string plain;
    const bool tokenOk = PackageToken::TryUnscrambleText(info.DownloadTokenRaw(), plain);
    // A token that decodes to the empty text vouches for nothing, not even
    // for its own package.
    FUZZ_CHECK(info.SameToken(info) == (tokenOk && !plain.empty()));
    (void)PackageToken::TryUnscrambleText(info.UpdateTokenRaw(), plain);

    // Language sections: the choice is "*" or one of the sections.
    const std::string& sections = info.LanguageSections();
    for (const char* wanted : {"GERMAN", "English", ""}) {
        const std::string chosen = SLangId::SelectLanguageSection(sections, wanted);
        if (chosen == "*") continue;
        bool found = false;
        const int count = SUB::Count(sections);
        for (int i = 0; i < count && !found; ++i) found = SUB::Get(sections, i, "") == chosen;
        FUZZ_CHECK(found);
    }
    (void)info.Text("s0", "default");
    (void)info.Text("Error", "Error");
    (void)info.Charset();
    (void)info.FontSize();
    (void)info.FontName();

    // Disk space: entry 0 for an unknown cluster size.
    FUZZ_CHECK(info.SpaceForClusterSize(0) == static_cast<double>(header.SpaceByClusterSize(0)));
    for (uint64_t cluster : {uint64_t{512}, uint64_t{4096}, uint64_t{65536}, uint64_t{1} << 40}) {
        (void)info.SpaceForClusterSize(cluster);
    }
    return 0;
}
