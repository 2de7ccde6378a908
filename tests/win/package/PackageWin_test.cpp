// Under Wine: the launcher's PE layout (header at 256, bytes 248..255 free)
// and a package written by stubpack's core onto a copy of the launcher, read
// back with TGFileInfo.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/VSUB.h"
#include "env/SLangId.h"
#include "env/SLangIdWin.h"
#include "host/package/PackageReading.h"
#include "package/Checksum.h"
#include "package/TGFileInfo.h"
#include "setup/ExitCodes.h"
#include "support/BareLauncher.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

namespace {

// Reads a little-endian 16-bit value from the two bytes at `at` and `at + 1`; the caller must keep
// both inside `b`. For example, the bytes 0x00 0x01 give 256.
uint32_t U16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
// Joins two 16-bit halves into a 32-bit value, with the low half first, so the bytes 00 01 00 00
// give 256.
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Holds the PE header fields that the layout tests check. When ReadPe rejects the file, every
// field keeps its zero or false default, so the expectations fail instead of reading garbage.
struct PeFacts {
    uint32_t ntOffset = 0;
    bool signatureThere = false;
    bool bytes248to255Free = false;
    uint32_t sections = 0;
    uint32_t optionalSize = 0;
    uint32_t fileAlignment = 0;
    uint32_t sizeOfHeaders = 0;
};

// Follows the pointer at 0x3C to the NT headers. NumberOfSections is at +6 and
// SizeOfOptionalHeader at +20, inside the 20-byte file header that follows the 4-byte signature.
// FileAlignment is at +36 and SizeOfHeaders at +60 of the optional header, which starts at +24.
PeFacts ReadPe(const std::string& path) {
    const std::string b = testsupport::ReadWholeFile(path);
    PeFacts f;
    // With at least 1024 bytes and an offset of at most 512, the furthest read ends at byte 512 +
    // 84 + 4 = 600, so every read below stays in range.
    if (b.size() < 1024 || b.compare(0, 2, "MZ") != 0) return f;
    f.ntOffset = U32(b, 0x3C);
    if (f.ntOffset > 512) return f;
    f.signatureThere = b.compare(f.ntOffset, 4, std::string("PE\0\0", 4)) == 0;
    // Bytes 248..255 are checked at their fixed place, whatever the NT offset turned out to be.
    f.bytes248to255Free = b.compare(248, 8, std::string(8, '\0')) == 0;
    f.sections = U16(b, f.ntOffset + 6);
    f.optionalSize = U16(b, f.ntOffset + 20);
    f.fileAlignment = U32(b, f.ntOffset + 24 + 36);
    f.sizeOfHeaders = U32(b, f.ntOffset + 24 + 60);
    return f;
}

TEST(PackageLayout, LauncherHasItsPeHeaderAt256AndRuns) {
    const std::string stub = testsupport::SiblingPath("stub.exe");
    const PeFacts pe = ReadPe(stub);
    EXPECT_EQ(pe.ntOffset, 256u);
    EXPECT_TRUE(pe.signatureThere);
    EXPECT_TRUE(pe.bytes248to255Free);
    // Without a package the launcher runs, reports a damaged setup and ends
    // with the damaged-package code.
    std::string box;
    EXPECT_EQ(testsupport::RunLauncherWithoutPackage(stub, &box), StubSetup::kExitDamagedPackage);
    // The launcher's message, captured into `box`, must name the failed CRC. The failed message is
    // printed in full.
    EXPECT_NE(box.find("Bad CRC!"), std::string::npos) << box;
}

TEST(PackageLayout, GrownHeaderAreaKeepsAProgramWorking) {
    const std::string program = testsupport::SiblingPath("fixture_many_sections.exe");
    const PeFacts pe = ReadPe(program);
    // The fixture must have the same layout as the launcher: NT headers moved to 256, with the
    // eight bytes before them left zero.
    EXPECT_EQ(pe.ntOffset, 256u);
    EXPECT_TRUE(pe.signatureThere);
    EXPECT_TRUE(pe.bytes248to255Free);
    // The linker sized the header area for the headers at 128; the fixture
    // is only useful while they no longer fit there at 256.
    auto aligned = [&pe](uint32_t n) { return (n + pe.fileAlignment - 1) / pe.fileAlignment * pe.fileAlignment; };
    // The header area holds the 24 bytes of signature and file header, the optional header, and 40
    // bytes per section header. For example, with 27 sections, a 240-byte optional header and an
    // alignment of 512: headers = 1344, aligned(128 + 1344) = 1536 < 1600 = 256 + 1344, and
    // SizeOfHeaders must be 2048.
    const uint32_t headers = 24 + pe.optionalSize + 40 * pe.sections;
    // ASSERT ends the test here, so a fixture that no longer needs the area grown is reported
    // rather than passing without testing the growth.
    ASSERT_GT(256 + headers, aligned(128 + headers)) << pe.sections << " sections: adjust the fixture";
    EXPECT_EQ(pe.sizeOfHeaders, aligned(256 + headers));
    // The program only exits with 42 if each of its 21 data sections still holds its own index.
    EXPECT_EQ(testsupport::RunAndWait(testsupport::Quote(program), 60000), 42);
}

// Clears the remembered language choice before and after each test so no choice carries over.
// TearDown also puts the user language id back to 9.
class PackageOnLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.Path().empty());
        TGFileInfo::ForgetLanguageChoice();
    }
    void TearDown() override {
        TGFileInfo::ForgetLanguageChoice();
        SLangId::SetUserLanguageId(9);
    }
    testsupport::TempFolder tmp_;
};

TEST_F(PackageOnLauncher, FolderPackedWithStubpackIsReadBack) {
    const std::string dir = tmp_.Path();
    // The folder path is joined without a separator, so Path() must already end with one.
    ASSERT_TRUE(CreateDirectoryA((dir + "app").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dir + "app\\bin").c_str(), nullptr));
    const std::string program(100000, 'p');
    ASSERT_TRUE(testsupport::WriteWholeFile(dir + "app\\readme.txt", "hello"));
    ASSERT_TRUE(testsupport::WriteWholeFile(dir + "app\\bin\\setup.exe", program));
    ASSERT_TRUE(testsupport::WriteWholeFile(dir + "sig.bin", "SIGNATURE"));
    const std::string out = dir + "setup.exe";

    const std::vector<std::string> args = {"--folder",
                                           dir + "app",
                                           "--run",
                                           "bin\\setup.exe*/S",
                                           "--text",
                                           "English:s0=Setup",
                                           "--text",
                                           "German:s0=Einrichtung",
                                           "--info-file",
                                           "upd\\app.ini",
                                           "--agent-name",
                                           "appupd.exe",
                                           "--update-token",
                                           "U-tok",
                                           "--download-token",
                                           "D-tok",
                                           "--download-size",
                                           "12",
                                           "--activity-bar",
                                           "--make-agent-copy",
                                           "--record-size",
                                           "64K",
                                           "--trailing",
                                           dir + "sig.bin"};
    // PackLauncher returns empty text on success; any other text is its error.
    ASSERT_EQ(testsupport::PackLauncher(out, args), "");

    const std::string bytes = testsupport::ReadWholeFile(out);
    // The 32-bit value at byte 252, inside the freed bytes 248..255, holds where the trailing data
    // starts. "SIGNATURE" is 9 bytes and is appended last, so that is the file size minus 9.
    EXPECT_EQ(U32(bytes, 252), bytes.size() - 9);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "SIGNATURE");

    EXPECT_GT(SLangId::ReadUserLanguageId(), 0);
    // Language id 7 is set before TGFileInfo reads the package, and the text below is expected in
    // German.
    SLangId::SetUserLanguageId(7);
    const TGFileInfo info(out);
    ASSERT_TRUE(info.HasPackage());
    EXPECT_EQ(info.InfoCount(), 3);
    // Two files were packed: readme.txt and bin\setup.exe.
    EXPECT_EQ(info.FilesCount(), 2);
    EXPECT_TRUE(info.ShowActivityBar());
    EXPECT_TRUE(info.MakeAgentCopy());
    EXPECT_FALSE(info.ThisIs_AutoUpdateProg());
    EXPECT_EQ(info.Text("s0", "d"), "Einrichtung");
    EXPECT_EQ(info.InfoFileName(), "app.ini");
    EXPECT_EQ(info.OriginalFileName(), "app.original");
    EXPECT_EQ(info.AgentName(), "appupd.exe");
    EXPECT_EQ(info.UpdateToken(), "U-tok");
    EXPECT_EQ(info.DownloadToken(), "D-tok");
    EXPECT_EQ(info.DownloadSize(), "12");
    EXPECT_EQ(info.PackageChecksum(), Checksum::PackageChecksum(out, 74));
    EXPECT_NE(info.PackageChecksum(), 1234u);

    // A drive the system cannot measure gives entry 0; the temp drive the
    // entry of its cluster size.
    DWORD sectors = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    // The first three characters of the temp path name its drive root.
    ASSERT_TRUE(GetDiskFreeSpaceA(dir.substr(0, 3).c_str(), &sectors, &bytesPerSector, &freeClusters, &clusters));
    // The cluster size is sectors per cluster times bytes per sector. Widening to uint64_t first
    // keeps the product from wrapping in 32 bits.
    EXPECT_EQ(info.SpaceRequired(dir), info.SpaceForClusterSize(uint64_t{sectors} * bytesPerSector));
    // A root the system cannot measure must fall back to the header's entry for cluster size 0.
    EXPECT_EQ(info.SpaceRequired("::\\x"), static_cast<double>(info.Header().SpaceByClusterSize(0)));

    std::vector<packagetest::Record> records;
    ASSERT_TRUE(packagetest::ReadRecords(bytes, 3, records));
    std::map<std::string, std::string> files;
    // Records with the same first head field are joined, so a file split over several records
    // comes back whole.
    for (const auto& r : records) files[SUB::Get(r.head, 0, "")] += r.content;
    // 100000 bytes in 65536-byte records gives 65536 + 34464, so two records, plus one for readme.
    ASSERT_EQ(records.size(), 3u);  // 100000 bytes in records of 64 KiB, then readme
    EXPECT_EQ(SUB::Get(records[0].head, 0, ""), "bin\\setup.exe");
    EXPECT_TRUE(files["bin\\setup.exe"] + files["bin\\setup.exe*/S"] == program);
    EXPECT_EQ(files["readme.txt"], "hello");
}

// Two packages built with the same download token must match. The bare launcher, which was built
// with no token, must not.
TEST_F(PackageOnLauncher, OtherPackagesWithTheSameDownloadTokenMatch) {
    const std::string dir = tmp_.Path();
    for (const char* name : {"a.exe", "b.exe"}) {
        ASSERT_EQ(testsupport::PackLauncher(dir + name, {"--download-token", "shared"}), "");
    }
    EXPECT_TRUE(TGFileInfo(dir + "a.exe").SameToken(TGFileInfo(dir + "b.exe")));
    EXPECT_FALSE(TGFileInfo(dir + "a.exe").SameToken(TGFileInfo(testsupport::SiblingPath("stub.exe"))));
}

}  // namespace
