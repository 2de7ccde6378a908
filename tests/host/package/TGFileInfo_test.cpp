// Reading package information from hand-built carriers: the header (found
// from the end or through PackageEndOffset), the info strings, the accessors,
// the language texts, and damaged packages.
#include "package/TGFileInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "descriptors/DescriptorNames.h"
#include "env/SLangId.h"
#include "package/DescriptorName.h"

namespace {

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
}

std::string U32(uint32_t value) {
    std::string out(4, '\0');
    PutU32(out, 0, value);
    return out;
}

std::string Prefixed(const std::string& text) { return U32(static_cast<uint32_t>(text.size())) + text; }

// The fields of a header, written at their offsets by hand.
struct Header {
    uint8_t infoCount = 2;
    uint32_t infoOffset = 0;
    uint32_t filesCount = 0;
    uint32_t magic = 0x4A3B2C1D;
    uint32_t checksum = 0;
    uint32_t space[9] = {};
    uint8_t flags = 0;
    uint8_t bytes66to69[4] = {};
    int length = 74;

    std::string Bytes() const {
        std::string h(74, '\0');
        h[1] = static_cast<char>(infoCount);
        PutU32(h, 4, infoOffset);
        PutU32(h, 8, filesCount);
        PutU32(h, 12, magic);
        PutU32(h, 16, checksum);
        for (int i = 0; i < 9; ++i) PutU32(h, 28 + 4 * i, space[i]);
        h[65] = static_cast<char>(flags);
        for (int i = 0; i < 4; ++i) h[66 + i] = static_cast<char>(bytes66to69[i]);
        // An older, shorter header keeps its first length-4 bytes and ends
        // with its own length.
        std::string out = h.substr(0, static_cast<size_t>(length - 4));
        return out + U32(static_cast<uint32_t>(length));
    }
};

const std::string kSections =
    "^|English|s0=Setup|Empty=|FontSize=11|FontName=Arial|Charset=x1|^|German|s0=Einrichtung|^";
const std::string kPackageDescriptor = "|http://example.com/info/|upd\\Info.v2.ini|agent.exe|RAW|1|";
const std::string kDownloadDescriptor = "|http://example.com/dl|full.exe|1|DLRAW|123456|";

// A 600-byte launcher image with its PE header at 256 and PackageEndOffset
// left to the caller.
std::string Image() {
    std::string image(600, 'i');
    image[0] = 'M';
    image[1] = 'Z';
    image.replace(256, 4, std::string("PE\0\0", 4));
    image.replace(248, 8, std::string(8, '\0'));
    return image;
}

// image + info strings + a fake record + header (+ trailing); with setEnd the
// image's PackageEndOffset points just behind the header.
std::string Carrier(const std::string& image, Header header, const std::vector<std::string>& infos,
                    const std::string& trailing = "", bool setEnd = false) {
    header.infoOffset = static_cast<uint32_t>(image.size());
    std::string file = image;
    for (const std::string& info : infos) file += Prefixed(info);
    file += U32(static_cast<uint32_t>(-5)) + "recrd";
    file += header.Bytes();
    if (setEnd) PutU32(file, 252, static_cast<uint32_t>(file.size()));
    return file + trailing;
}

class TGFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TGFileInfo::ForgetLanguageChoice();
        SLangId::SetUserLanguageId(9);
    }
    void TearDown() override { TGFileInfo::ForgetLanguageChoice(); }
};

TEST_F(TGFileInfoTest, ReadsEveryFieldOfAPartFileFromItsEnd) {
    Header h;
    h.infoCount = 3;
    h.filesCount = 12;
    h.checksum = 0xCAFEBABE;
    for (int i = 0; i < 9; ++i) h.space[i] = 1000u + static_cast<uint32_t>(i);
    const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", h, {kSections, kPackageDescriptor, kDownloadDescriptor}));
    ASSERT_TRUE(info.HasPackage());
    EXPECT_EQ(info.InfoCount(), 3);
    EXPECT_EQ(info.FilesCount(), 12);
    EXPECT_EQ(info.PackageChecksum(), 0xCAFEBABEu);
    EXPECT_EQ(info.HeaderLength(), 74);
    EXPECT_EQ(info.Header().SpaceByClusterSize(8), 1008u);
    EXPECT_EQ(info.LanguageSections(), kSections);
    EXPECT_EQ(info.PackageDescriptor(), kPackageDescriptor);
    EXPECT_EQ(info.DownloadDescriptor(), kDownloadDescriptor);
    EXPECT_EQ(info.InfoURL(), "http://example.com/info/");
    EXPECT_EQ(info.InfoFileName(), "Info.v2.ini");
    EXPECT_EQ(info.OriginalFileName(), "Info.original");
    EXPECT_EQ(info.AgentName(), "agent.exe");
    EXPECT_EQ(info.UpdateTokenRaw(), "RAW");
    EXPECT_TRUE(info.SilentSetup());
    EXPECT_EQ(info.DownloadURL(), "http://example.com/dl");
    EXPECT_EQ(info.DownloadFileName(), "full.exe");
    EXPECT_TRUE(info.DownloadAlways());
    EXPECT_EQ(info.DownloadTokenRaw(), "DLRAW");
    EXPECT_EQ(info.DownloadSize(), "123456");
}

TEST_F(TGFileInfoTest, FlagBitsAndHeaderBytes) {
    using Getter = bool (TGFileInfo::*)() const;
    const struct {
        uint8_t flags;
        int byte;  // 66..69, or 0
        Getter getter;
    } cases[] = {
        {0x01, 0, &TGFileInfo::AskBeforeTempDrive},  {0x02, 0, &TGFileInfo::MorePartsFollow},
        {0x04, 0, &TGFileInfo::SpannedMedia},        {0x08, 0, &TGFileInfo::ShowActivityBar},
        {0x10, 0, &TGFileInfo::AgentLogTrace},       {0, 66, &TGFileInfo::DownloadFirst},
        {0, 67, &TGFileInfo::AskBeforeDownload},     {0, 68, &TGFileInfo::MakeAgentCopy},
        {0, 69, &TGFileInfo::ThisIs_AutoUpdateProg},
    };
    const Getter all[] = {
        &TGFileInfo::AskBeforeTempDrive, &TGFileInfo::MorePartsFollow, &TGFileInfo::SpannedMedia,
        &TGFileInfo::ShowActivityBar,    &TGFileInfo::AgentLogTrace,   &TGFileInfo::DownloadFirst,
        &TGFileInfo::AskBeforeDownload,  &TGFileInfo::MakeAgentCopy,   &TGFileInfo::ThisIs_AutoUpdateProg};
    for (size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
        Header h;
        h.flags = cases[c].flags | 0xE0;                              // bits 5..7 carry nothing
        if (cases[c].byte) h.bytes66to69[cases[c].byte - 66] = 0x80;  // any non-zero value
        const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", h, {kSections, kPackageDescriptor}));
        for (size_t g = 0; g < sizeof all / sizeof all[0]; ++g) {
            EXPECT_EQ((info.*all[g])(), g == c) << "case " << c << " getter " << g;
        }
    }
}

TEST_F(TGFileInfoTest, TrailingDataBehindPackageEndOffsetReadsTheSame) {
    Header h;
    h.filesCount = 3;
    const TGFileInfo plain = TGFileInfo::FromBytes(Carrier(Image(), h, {kSections, kPackageDescriptor}));
    const TGFileInfo signedFile =
        TGFileInfo::FromBytes(Carrier(Image(), h, {kSections, kPackageDescriptor}, std::string(300, 's'), true));
    for (const TGFileInfo* info : {&plain, &signedFile}) {
        EXPECT_TRUE(info->HasPackage());
        EXPECT_EQ(info->FilesCount(), 3);
        EXPECT_EQ(info->PackageDescriptor(), kPackageDescriptor);
    }
    // The same trailing data without PackageEndOffset hides the header.
    EXPECT_FALSE(TGFileInfo::FromBytes(Carrier(Image(), h, {kSections, kPackageDescriptor}, std::string(300, 's')))
                     .HasPackage());
}

TEST_F(TGFileInfoTest, PackageEndOffsetCountsOnlyWithThePeHeaderAt256) {
    Header h;
    std::string image = Image();
    image[256] = 'X';  // "MZ" but no "PE" at 256: the offset bytes are ignored
    std::string file = Carrier(image, h, {kSections, kPackageDescriptor});
    PutU32(file, 252, 77);
    EXPECT_TRUE(TGFileInfo::FromBytes(file).HasPackage());
    // A 64-bit offset: the high half at 248 counts too (here: far beyond the file).
    std::string far = Carrier(Image(), h, {kSections, kPackageDescriptor}, "", true);
    PutU32(far, 248, 1);
    EXPECT_FALSE(TGFileInfo::FromBytes(far).HasPackage());
}

TEST_F(TGFileInfoTest, OlderShortHeader) {
    Header h;
    h.length = 62;
    h.flags = 0x1F;
    h.bytes66to69[3] = 1;
    h.space[7] = 0xFFFFFFFF;  // bytes 56..59: only 56 and 57 are read
    const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", h, {kSections, kPackageDescriptor}));
    ASSERT_TRUE(info.HasPackage());
    EXPECT_EQ(info.HeaderLength(), 62);
    EXPECT_EQ(info.HeaderFlags(), 0);
    EXPECT_FALSE(info.ThisIs_AutoUpdateProg());
    EXPECT_EQ(info.Header().SpaceByClusterSize(7), 0xFFFFu);
    EXPECT_EQ(info.PackageDescriptor(), kPackageDescriptor);
}

TEST_F(TGFileInfoTest, InfoCountZeroReadsAsTwo) {
    Header h;
    h.infoCount = 0;
    const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", h, {kSections, kPackageDescriptor, kDownloadDescriptor}));
    EXPECT_EQ(info.InfoCount(), 2);
    EXPECT_EQ(info.DownloadDescriptor(), "");
    EXPECT_EQ(info.DownloadURL(), "");
    EXPECT_FALSE(info.DownloadAlways());
}

TEST_F(TGFileInfoTest, DamagedPackagesGiveEmptyTexts) {
    const std::string good = Carrier("", Header(), {kSections, kPackageDescriptor});
    struct Damage {
        const char* what;
        std::string file;
    };
    auto withInfoOffset = [&](uint32_t offset) {
        std::string f = good;
        PutU32(f, f.size() - 74 + 4, offset);
        return f;
    };
    auto withFirstLength = [&](uint32_t length) {
        std::string f = good;
        PutU32(f, 0, length);
        return f;
    };
    auto withHeaderLength = [&](uint32_t length) {
        std::string f = good;
        PutU32(f, f.size() - 4, length);
        return f;
    };
    Header wrongMagic;
    wrongMagic.magic = 0x4A3B2C1E;
    const Damage cases[] = {
        {"empty", ""},
        {"three bytes", "abc"},
        {"truncated header", good.substr(0, good.size() - 10)},
        {"truncated strings", good.substr(20)},
        {"wrong magic", Carrier("", wrongMagic, {kSections, kPackageDescriptor})},
        {"InfoOffset past the end", withInfoOffset(0x7FFFFFF0)},
        {"InfoOffset negative", withInfoOffset(0xFFFFFFF0)},
        {"length negative", withFirstLength(0x80000000)},
        {"length huge", withFirstLength(0x7FFFFFFF)},
        {"length past the end", withFirstLength(static_cast<uint32_t>(good.size()))},
        {"header length negative", withHeaderLength(0xFFFFFFFF)},
        {"header length huge", withHeaderLength(0x7FFFFFFF)},
        {"header length 3", withHeaderLength(3)},
    };
    for (const Damage& c : cases) {
        const TGFileInfo info = TGFileInfo::FromBytes(c.file);
        EXPECT_EQ(info.LanguageSections(), "") << c.what;
        EXPECT_EQ(info.PackageDescriptor(), "") << c.what;
        EXPECT_EQ(info.AgentName(), "") << c.what;
        EXPECT_EQ(info.Text("s0", "default"), "default") << c.what;
        TGFileInfo::ForgetLanguageChoice();
    }
}

TEST_F(TGFileInfoTest, MissingFileIsEmpty) {
    const TGFileInfo info("/nonexistent/setup.exe");
    EXPECT_FALSE(info.HasPackage());
    EXPECT_EQ(info.InfoCount(), 0);
    EXPECT_EQ(info.HeaderLength(), 0);
    EXPECT_EQ(info.FontName(), "Tahoma");
    const TGFileInfo folder(".");
    EXPECT_FALSE(folder.HasPackage());
    EXPECT_EQ(folder.LanguageSections(), "");
}

TEST_F(TGFileInfoTest, TextsEmptyValueAbsentKeyAndFonts) {
    const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", Header(), {kSections, kPackageDescriptor}));
    EXPECT_EQ(info.Text("s0", "d"), "Setup");
    EXPECT_EQ(info.Text("S0", "d"), "Setup");
    EXPECT_EQ(info.Text("Empty", "d"), "");
    EXPECT_EQ(info.Text("s7", "d"), "d");
    EXPECT_EQ(info.FontSize(), 11);
    EXPECT_EQ(info.FontName(), "Arial");
    EXPECT_EQ(info.Charset(), 0);  // "x1" is no number
}

TEST_F(TGFileInfoTest, LanguageIsChosenOnceForTheWholeProcess) {
    SLangId::SetUserLanguageId(17);  // Japanese: neither section matches
    const TGFileInfo first = TGFileInfo::FromBytes(Carrier("", Header(), {kSections, kPackageDescriptor}));
    EXPECT_EQ(first.Text("s0", "d"), "Setup");  // English fallback
    // Later packages and a changed user language do not change the choice.
    SLangId::SetUserLanguageId(7);
    const TGFileInfo second =
        TGFileInfo::FromBytes(Carrier("", Header(), {"^|Deutsch|s0=Hallo|^", kPackageDescriptor}));
    EXPECT_EQ(second.Text("s0", "d"), "Setup");
    EXPECT_EQ(first.Text("s0", "d"), "Setup");
}

TEST_F(TGFileInfoTest, NoFittingSectionIsRememberedToo) {
    SLangId::SetUserLanguageId(17);
    const TGFileInfo none =
        TGFileInfo::FromBytes(Carrier("", Header(), {"^|French|s0=fr|^|German|s0=de|^", kPackageDescriptor}));
    EXPECT_EQ(none.Text("s0", "d"), "d");
    const TGFileInfo english = TGFileInfo::FromBytes(Carrier("", Header(), {kSections, kPackageDescriptor}));
    EXPECT_EQ(english.Text("s0", "d"), "d");
    EXPECT_EQ(english.FontSize(), 8);
    EXPECT_EQ(english.Charset(), 0);
}

TEST_F(TGFileInfoTest, UserLanguageWins) {
    SLangId::SetUserLanguageId(7);
    const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", Header(), {kSections, kPackageDescriptor}));
    EXPECT_EQ(info.Text("s0", "d"), "Einrichtung");
    EXPECT_EQ(info.FontName(), "Tahoma");  // not in the German section
}

TEST_F(TGFileInfoTest, SpaceForClusterSize) {
    Header h;
    for (int i = 0; i < 9; ++i) h.space[i] = 100u + static_cast<uint32_t>(i);
    const TGFileInfo info = TGFileInfo::FromBytes(Carrier("", h, {kSections, kPackageDescriptor}));
    const struct {
        uint64_t cluster;
        double expected;
    } cases[] = {{0, 100},    {511, 100},   {512, 101},   {3000, 103},
                 {4096, 104}, {65535, 107}, {65536, 108}, {1u << 20, 108}};
    for (const auto& c : cases) EXPECT_EQ(info.SpaceForClusterSize(c.cluster), c.expected) << c.cluster;
}

TEST_F(TGFileInfoTest, PackagesWithoutDownloadTokensNeverShareOne) {
    const TGFileInfo a = TGFileInfo::FromBytes(Carrier("", Header(), {kSections, kPackageDescriptor}));
    const TGFileInfo b = TGFileInfo::FromBytes(Carrier("", Header(), {kSections, kPackageDescriptor}));
    EXPECT_FALSE(a.SameToken(b));
    EXPECT_FALSE(a.SameToken(a));
}

TEST_F(TGFileInfoTest, InfoFileNameLosesAnyFolderPart) {
    const struct {
        const char* field;
        const char* name;
        const char* original;
    } cases[] = {
        {"a/b/app.ini", "app.ini", "app.original"},
        {"C:app.ini", "app.ini", "app.original"},
        {"app", "app", "app.original"},
        {"", "", ".original"},
    };
    for (const auto& c : cases) {
        const TGFileInfo info =
            TGFileInfo::FromBytes(Carrier("", Header(), {kSections, std::string("|u|") + c.field + "|agent.exe|t|0|"}));
        EXPECT_EQ(info.InfoFileName(), c.name) << c.field;
        EXPECT_EQ(info.OriginalFileName(), c.original) << c.field;
        EXPECT_FALSE(info.SilentSetup());
    }
}

// The package reader and the agent's descriptor files name the INFO and
// ORIGINAL files by the same rule: cut at the last backslash, "/" or ":".
TEST_F(TGFileInfoTest, ReaderAndAgentAgreeOnTheDescriptorNames) {
    const struct {
        const char* field;
        const char* info;
        const char* original;
    } cases[] = {
        {"dir/App.info", "App.info", "App.original"},
        {"web\\dir/App.v2.info", "App.v2.info", "App.original"},
        {"C:App.info", "App.info", "App.original"},
        {"a\\b\\App.info", "App.info", "App.original"},
        {"\\\\srv\\pub:x\\App.v2.info", "App.v2.info", "App.original"},
    };
    for (const auto& c : cases) {
        const TGFileInfo info =
            TGFileInfo::FromBytes(Carrier("", Header(), {kSections, std::string("|u|") + c.field + "|agent.exe|t|0|"}));
        EXPECT_EQ(info.InfoFileName(), c.info) << c.field;
        EXPECT_EQ(info.OriginalFileName(), c.original) << c.field;
        EXPECT_EQ(AUFiles::InfoFilePath("C:\\Agent\\", c.field), std::string("C:\\Agent\\") + c.info) << c.field;
        EXPECT_EQ(AUFiles::OriginalFilePath("C:\\Agent\\", c.field), std::string("C:\\Agent\\") + c.original)
            << c.field;
    }
}

// In code page 932, 0x95 0x5C is one character whose second byte is a backslash:
// it stays in the name; without the lead-byte test the byte would cut it.
TEST(DescriptorName, DoubleByteCharacterEndingInBackslashIsNoSeparator) {
    const auto sjisLead = [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    const auto noLead = [](unsigned char) { return false; };
    const struct {
        const char* field;
        const char* sjisInfo;
        const char* sjisOriginal;
        const char* plainInfo;
    } cases[] = {
        {"\x95\x5C"
         "App.info",
         "\x95\x5C"
         "App.info",
         "\x95\x5C"
         "App.original",
         "App.info"},
        {"dir\\\x95\x5C.info", "\x95\x5C.info", "\x95\x5C.original", ".info"},
        {"C:\x95\x5C\\App.info", "App.info", "App.original", "App.info"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescriptorName::InfoNamePart(c.field, sjisLead), c.sjisInfo) << c.field;
        EXPECT_EQ(DescriptorName::OriginalNamePart(c.field, sjisLead), c.sjisOriginal) << c.field;
        EXPECT_EQ(DescriptorName::InfoNamePart(c.field, noLead), c.plainInfo) << c.field;
    }
}

}  // namespace
