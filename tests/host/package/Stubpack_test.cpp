// Round trips through the packaging tool (its command line, in process) and
// TGFileInfo, and the inputs the tool must refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DosTime.h"
#include "PackageWriter.h"
#include "base/Sha256.h"
#include "base/VSUB.h"
#include "env/SLangId.h"
#include "host/package/PackageReading.h"
#include "package/Checksum.h"
#include "package/TGFileInfo.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that zlib cannot shrink.
std::string Noise(size_t n, uint32_t seed) {
    std::string out(n, '\0');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

uint64_t EndOffset(const std::string& file) {
    uint64_t high = 0;
    uint64_t low = 0;
    for (int b = 3; b >= 0; --b) {
        high = (high << 8) | static_cast<unsigned char>(file[248 + b]);
        low = (low << 8) | static_cast<unsigned char>(file[252 + b]);
    }
    return (high << 32) | low;
}

class StubpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("stubpack_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        launcher_ = Noise(700, 1);
        launcher_.replace(0, 2, "MZ");
        launcher_.replace(248, 8, std::string(8, '\0'));
        launcher_.replace(256, 4, std::string("PE\0\0", 4));
        WriteAll(dir_ / "stub.exe", launcher_);
        WriteAll(dir_ / "app" / "readme.txt", "hello");
        WriteAll(dir_ / "app" / "empty.txt", "");
        WriteAll(dir_ / "app" / "bin" / "setup.exe", std::string(3000, 'x'));
        WriteAll(dir_ / "app" / "data" / "big.bin", Noise(10000, 2));
        WriteAll(dir_ / "langs.ini",
                 "; texts\r\n[English]\r\ns0=Setup\r\nEmpty=\r\n\r\n[German]\r\ns0 = Einrichtung\r\nFontSize=10\r\n");
        TGFileInfo::ForgetLanguageChoice();
        SLangId::SetUserLanguageId(9);
    }
    void TearDown() override {
        TGFileInfo::ForgetLanguageChoice();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string P(const std::string& name) const { return (dir_ / name).string(); }

    // Runs stubpack with the arguments; returns the exit code.
    int Run(std::vector<std::string> args) {
        out_.clear();
        err_.clear();
        return Stubpack::RunStubpack(args, out_, err_);
    }
    std::vector<std::string> Base() const { return {"--stub", P("stub.exe"), "--out", P("setup.exe")}; }
    std::vector<std::string> With(std::vector<std::string> more) const {
        std::vector<std::string> args = Base();
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // The records of the given carriers in order (the first one after its
    // info strings), contents joined per file name (without the run mark).
    std::map<std::string, std::string> Files(const std::vector<std::string>& carriers, int infoCount,
                                             std::vector<packagetest::Record>* all = nullptr) {
        std::map<std::string, std::string> files;
        for (size_t i = 0; i < carriers.size(); ++i) {
            std::vector<packagetest::Record> records;
            EXPECT_TRUE(packagetest::ReadRecords(ReadAll(carriers[i]), i == 0 ? infoCount : 0, records)) << carriers[i];
            for (const auto& r : records) {
                const std::string field = SUB::Get(r.head, 0, "");
                files[field.substr(0, field.find('*'))] += r.content;
                if (all) all->push_back(r);
            }
        }
        return files;
    }

    fs::path dir_;
    std::string launcher_;
    std::string out_;
    std::string err_;
};

TEST_F(StubpackTest, FolderRoundTripWithEveryField) {
    ASSERT_EQ(Run(With({"--folder",
                        P("app"),
                        "--run",
                        "bin/setup.exe*/S /x",
                        "--lang-file",
                        P("langs.ini"),
                        "--text",
                        "German:s1=Zwei",
                        "--info-url",
                        "http://example.com/u/",
                        "--info-file",
                        "upd\\app.v2.ini",
                        "--agent-name",
                        "appupd.exe",
                        "--update-token",
                        "U-tok",
                        "--silent",
                        "--download-url",
                        "http://example.com/dl",
                        "--download-file",
                        "full.exe",
                        "--download-always",
                        "--download-token",
                        "D-tok",
                        "--download-size",
                        "4711",
                        "--ask-temp-drive",
                        "--activity-bar",
                        "--agent-log",
                        "--download-first",
                        "--ask-before-download",
                        "--make-agent-copy",
                        "--auto-update-agent",
                        "--record-size",
                        "4K"})),
              0)
        << err_;
    EXPECT_EQ(out_, "stubpack: wrote " + P("setup.exe") + "\n");
    const std::string file = ReadAll(P("setup.exe"));

    // The image is kept, PackageEndOffset marks the end of the header.
    EXPECT_TRUE(file.substr(0, 248) == launcher_.substr(0, 248));
    EXPECT_TRUE(file.substr(256, launcher_.size() - 256) == launcher_.substr(256));
    EXPECT_EQ(EndOffset(file), file.size());

    SLangId::SetUserLanguageId(7);
    const TGFileInfo info(P("setup.exe"));
    ASSERT_TRUE(info.HasPackage());
    EXPECT_EQ(info.InfoCount(), 3);
    EXPECT_EQ(info.FilesCount(), 4);
    EXPECT_EQ(info.HeaderLength(), 74);
    EXPECT_EQ(info.Header().InfoOffset(), static_cast<int32_t>(launcher_.size()));
    EXPECT_EQ(info.HeaderFlags(), 0x19);
    EXPECT_TRUE(info.DownloadFirst() && info.AskBeforeDownload() && info.MakeAgentCopy() &&
                info.ThisIs_AutoUpdateProg());
    EXPECT_EQ(info.PackageChecksum(), Checksum::PackageChecksum(P("setup.exe"), 74));
    EXPECT_NE(info.PackageChecksum(), 1234u);

    EXPECT_EQ(info.Text("s0", "d"), "Einrichtung");
    EXPECT_EQ(info.Text("s1", "d"), "Zwei");
    EXPECT_EQ(info.FontSize(), 10);
    EXPECT_EQ(info.InfoURL(), "http://example.com/u/");
    EXPECT_EQ(info.InfoFileName(), "app.v2.ini");
    EXPECT_EQ(info.OriginalFileName(), "app.original");
    EXPECT_EQ(info.AgentName(), "appupd.exe");
    EXPECT_EQ(info.UpdateToken(), "U-tok");
    EXPECT_NE(info.UpdateTokenRaw(), "U-tok");
    EXPECT_TRUE(info.SilentSetup());
    EXPECT_EQ(info.DownloadURL(), "http://example.com/dl");
    EXPECT_EQ(info.DownloadFileName(), "full.exe");
    EXPECT_TRUE(info.DownloadAlways());
    EXPECT_EQ(info.DownloadToken(), "D-tok");
    EXPECT_EQ(info.DownloadSize(), "4711");

    // Bytes per cluster size, each file rounded up: sizes 0, 5, 3000, 10000.
    EXPECT_EQ(info.Header().SpaceByClusterSize(0), 0u + 256 + 3072 + 10240);
    EXPECT_EQ(info.Header().SpaceByClusterSize(4), 0u + 4096 + 4096 + 12288);
    EXPECT_EQ(info.Header().SpaceByClusterSize(8), 0u + 3 * 65536);

    std::vector<packagetest::Record> records;
    const auto files = Files({P("setup.exe")}, 3, &records);
    const std::map<std::string, std::string> expected = {
        {"bin\\setup.exe", std::string(3000, 'x')},
        {"data\\big.bin", Noise(10000, 2)},
        {"empty.txt", ""},
        {"readme.txt", "hello"},
    };
    EXPECT_TRUE(files == expected);
    // big.bin in three records of at most 4 KiB; the run mark only on the
    // program's last record; DOS times from the files.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(SUB::Get(records[0].head, 0, ""), "bin\\setup.exe*/S /x");
    EXPECT_EQ(SUB::Get(records[1].head, 0, ""), "data\\big.bin");
    EXPECT_EQ(records[1].content.size(), 4096u);
    EXPECT_EQ(SUB::Get(records[3].head, 0, ""), "data\\big.bin");
    EXPECT_EQ(SUB::Get(records[4].head, 0, ""), "empty.txt");
    const uint32_t time = Stubpack::FileDosDateTime(P("app/readme.txt"));
    EXPECT_NE(time, 0u);
    EXPECT_EQ(records[5].head, "|readme.txt|" + std::to_string(time) + "|");
    EXPECT_TRUE(records[0].compressed);   // 3000 times "x" shrinks
    EXPECT_FALSE(records[1].compressed);  // noise is stored
}

TEST_F(StubpackTest, DownloadTokensOfTwoPackagesMatch) {
    ASSERT_EQ(Run(With({"--download-token", "same"})), 0) << err_;
    fs::rename(P("setup.exe"), P("a.exe"));
    ASSERT_EQ(Run(With({"--download-token", "same"})), 0) << err_;
    fs::rename(P("setup.exe"), P("b.exe"));
    ASSERT_EQ(Run(With({"--download-token", "other"})), 0) << err_;
    const TGFileInfo a(P("a.exe"));
    const TGFileInfo b(P("b.exe"));
    const TGFileInfo c(P("setup.exe"));
    EXPECT_NE(a.DownloadTokenRaw(), b.DownloadTokenRaw());
    EXPECT_TRUE(a.SameToken(b));
    EXPECT_FALSE(a.SameToken(c));
}

TEST_F(StubpackTest, TrailingDataReadsLikeNone) {
    ASSERT_EQ(Run(With({"--folder", P("app"), "--text", "English:s0=x", "--info-file", "i.ini"})), 0) << err_;
    fs::rename(P("setup.exe"), P("plain.exe"));
    WriteAll(P("sig.bin"), Noise(333, 3));
    ASSERT_EQ(
        Run(With({"--folder", P("app"), "--text", "English:s0=x", "--info-file", "i.ini", "--trailing", P("sig.bin")})),
        0)
        << err_;
    const std::string file = ReadAll(P("setup.exe"));
    EXPECT_TRUE(file.substr(file.size() - 333) == Noise(333, 3));
    EXPECT_EQ(EndOffset(file), file.size() - 333);

    const TGFileInfo plain(P("plain.exe"));
    const TGFileInfo withData(P("setup.exe"));
    EXPECT_EQ(withData.Header().bytes(), plain.Header().bytes());
    EXPECT_EQ(withData.LanguageSections(), plain.LanguageSections());
    EXPECT_EQ(withData.PackageDescriptor(), plain.PackageDescriptor());
    EXPECT_EQ(withData.PackageChecksum(), Checksum::PackageChecksum(P("setup.exe"), 74));
    EXPECT_TRUE(Files({P("setup.exe")}, 2) == Files({P("plain.exe")}, 2));
}

TEST_F(StubpackTest, HeaderFoundAtTheEndWithoutEndOffset) {
    ASSERT_EQ(Run(With({"--folder", P("app"), "--no-end-offset", "--info-file", "i.ini"})), 0) << err_;
    const std::string file = ReadAll(P("setup.exe"));
    EXPECT_EQ(EndOffset(file), 0u);
    const TGFileInfo info(P("setup.exe"));
    EXPECT_EQ(info.InfoFileName(), "i.ini");
    EXPECT_EQ(info.PackageChecksum(), Checksum::PackageChecksum(P("setup.exe"), 74));
}

TEST_F(StubpackTest, ChecksumOffAndOlderShortHeader) {
    ASSERT_EQ(Run(With({"--folder", P("app"), "--no-checksum"})), 0) << err_;
    EXPECT_EQ(TGFileInfo(P("setup.exe")).PackageChecksum(), 1234u);

    ASSERT_EQ(Run(With({"--folder", P("app"), "--header-length", "62", "--agent-log", "--auto-update-agent",
                        "--info-file", "i.ini"})),
              0)
        << err_;
    const TGFileInfo info(P("setup.exe"));
    ASSERT_TRUE(info.HasPackage());
    EXPECT_EQ(info.HeaderLength(), 62);
    EXPECT_EQ(info.HeaderFlags(), 0);  // beyond the first 58 bytes
    EXPECT_FALSE(info.ThisIs_AutoUpdateProg());
    EXPECT_EQ(info.InfoFileName(), "i.ini");
    EXPECT_EQ(info.PackageChecksum(), Checksum::PackageChecksum(P("setup.exe"), 62));
    EXPECT_EQ(Files({P("setup.exe")}, 2).size(), 4u);
}

TEST_F(StubpackTest, StoredRecordsAndTheDefaultRecordSize) {
    WriteAll(P("huge/h.bin"), std::string(4 * 1024 * 1024 + 10, 'h'));
    ASSERT_EQ(Run(With({"--folder", P("huge"), "--store", "--no-times"})), 0) << err_;
    std::vector<packagetest::Record> records;
    const auto files = Files({P("setup.exe")}, 2, &records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].content.size(), 4u * 1024 * 1024);
    EXPECT_FALSE(records[0].compressed || records[1].compressed);
    EXPECT_EQ(records[1].head, "|h.bin|0|");
    EXPECT_TRUE(files.at("h.bin") == std::string(4 * 1024 * 1024 + 10, 'h'));
}

TEST_F(StubpackTest, SplitIntoPartFiles) {
    WriteAll(P("noise/n.bin"), Noise(20000, 4));
    ASSERT_EQ(Run(With({"--folder", P("noise"), "--record-size", "4K", "--split-size", "6000", "--run", "n.bin"})), 0)
        << err_;
    std::vector<std::string> parts = {P("setup.exe")};
    for (int j = 2; fs::exists(P("setup.exe." + std::string(j < 10 ? "00" : "0") + std::to_string(j))); ++j) {
        parts.push_back(P("setup.exe." + std::string(j < 10 ? "00" : "0") + std::to_string(j)));
    }
    ASSERT_GE(parts.size(), 4u);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string bytes = ReadAll(parts[i]);
        EXPECT_LE(bytes.size(), 6000u);
        const TGFileInfo part(parts[i]);
        ASSERT_TRUE(part.HasPackage()) << parts[i];
        EXPECT_EQ(part.MorePartsFollow(), i + 1 < parts.size()) << parts[i];
        EXPECT_EQ(part.FilesCount(), 1);
        EXPECT_EQ(part.PackageChecksum(), Checksum::PackageChecksum(parts[i], 74)) << parts[i];
        // Only the spanned-media form lists its parts.
        EXPECT_EQ(part.PartHashesField(), "") << parts[i];
        if (i > 0) {
            EXPECT_NE(bytes.substr(0, 2), "MZ");
            EXPECT_EQ(part.Header().InfoOffset(), 0);
        }
    }
    EXPECT_EQ(out_.rfind("stubpack: wrote " + P("setup.exe") + "\n", 0), 0u) << out_;
    const auto files = Files(parts, 2);
    EXPECT_TRUE(files.at("n.bin") == Noise(20000, 4));
}

TEST_F(StubpackTest, SpannedMediaForm) {
    WriteAll(P("noise/n.bin"), Noise(13000, 5));
    ASSERT_EQ(Run(With({"--folder", P("noise"), "--store", "--record-size", "4K", "--split-size", "6000", "--spanned",
                        "--text", "English:s0=Disk", "--trailing", P("langs.ini")})),
              0)
        << err_;
    const TGFileInfo launcher(P("setup.exe"));
    EXPECT_TRUE(launcher.SpannedMedia());
    EXPECT_FALSE(launcher.MorePartsFollow());
    EXPECT_EQ(launcher.Text("s0", "d"), "Disk");
    EXPECT_EQ(Files({P("setup.exe")}, 2).size(), 0u);
    EXPECT_EQ(ReadAll(P("setup.exe")).substr(EndOffset(ReadAll(P("setup.exe")))), ReadAll(P("langs.ini")));

    const TGFileInfo first(P("setup.exe.001"));
    EXPECT_TRUE(first.MorePartsFollow());
    EXPECT_FALSE(first.SpannedMedia());
    EXPECT_EQ(first.LanguageSections(), launcher.LanguageSections());
    EXPECT_EQ(ReadAll(P("setup.exe.001")).substr(0, 2), "MZ");
    EXPECT_EQ(first.PackageChecksum(), Checksum::PackageChecksum(P("setup.exe.001"), 74));
    ASSERT_TRUE(fs::exists(P("setup.exe.003")));
    EXPECT_FALSE(fs::exists(P("setup.exe.004")));
    EXPECT_FALSE(TGFileInfo(P("setup.exe.003")).MorePartsFollow());
    EXPECT_TRUE(Files({P("setup.exe.001"), P("setup.exe.002"), P("setup.exe.003")}, 2).at("n.bin") == Noise(13000, 5));

    // The launcher lists the SHA-256 of every part, in order, in field 7
    // (fields 5 and 6 empty before it); the parts list nothing themselves.
    EXPECT_EQ(launcher.PartHashesField(), Utils::Sha256Hex(ReadAll(P("setup.exe.001"))) + "," +
                                              Utils::Sha256Hex(ReadAll(P("setup.exe.002"))) + "," +
                                              Utils::Sha256Hex(ReadAll(P("setup.exe.003"))));
    const std::string& fields = launcher.PackageDescriptor();
    EXPECT_EQ(SUB::Count(fields), 8);
    EXPECT_EQ(fields.substr(0, first.PackageDescriptor().size() + 2), first.PackageDescriptor() + "||");
    EXPECT_EQ(first.PartHashesField(), "");
    EXPECT_EQ(SUB::Count(first.PackageDescriptor()), 5);
}

TEST_F(StubpackTest, PackageWithoutAnImage) {
    ASSERT_EQ(Run({"--out", P("part.bin"), "--folder", P("app"), "--info-file", "i.ini"}), 0) << err_;
    const std::string bytes = ReadAll(P("part.bin"));
    EXPECT_NE(bytes.substr(0, 2), "MZ");
    const TGFileInfo info(P("part.bin"));
    EXPECT_EQ(info.Header().InfoOffset(), 0);
    EXPECT_EQ(info.InfoFileName(), "i.ini");
    EXPECT_EQ(info.PackageChecksum(), Checksum::PackageChecksum(P("part.bin"), 74));
    EXPECT_EQ(Files({P("part.bin")}, 2).size(), 4u);
}

TEST_F(StubpackTest, RefusesBadInputWithoutTouchingTheOutput) {
    std::string at128 = launcher_;
    at128.replace(256, 2, "xx");
    at128.replace(128, 2, "PE");
    WriteAll(P("at128.exe"), at128);
    std::string packed = launcher_;
    packed[252] = 1;
    WriteAll(P("packed.exe"), packed);
    WriteAll(P("bad.ini"), "[English]\nno equals sign\n");
    WriteAll(P("noise/n.bin"), Noise(5000, 6));
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"--stub", P("at128.exe"), "--out", P("setup.exe")}, 1, "PE header at offset 256"},
        {{"--stub", P("packed.exe"), "--out", P("setup.exe")}, 1, "not free"},
        {{"--stub", P("none.exe"), "--out", P("setup.exe")}, 1, "cannot read launcher"},
        {With({"--file", P("none.txt")}), 2, "cannot read file"},
        {With({"--folder", P("none")}), 2, "cannot read folder"},
        {With({"--lang-file", P("none.ini")}), 2, "cannot read language file"},
        {With({"--file", P("app/readme.txt") + "=..\\x"}), 2, "climbs"},
        {With({"--file", P("app/readme.txt") + "=a/../../x"}), 2, "climbs"},
        {With({"--file", P("app/readme.txt") + "=C:\\x"}), 2, "drive"},
        {With({"--file", P("app/readme.txt") + "=/x"}), 2, "absolute"},
        {With({"--file", P("app/readme.txt") + "=\\x"}), 2, "absolute"},
        {With({"--file", P("app/readme.txt") + "=a||b"}), 2, "character"},
        {With({"--file", P("app/readme.txt") + "=CON.txt"}), 2, "device name"},
        {With({"--file", P("app/readme.txt") + "=docs/nul/x"}), 2, "device name"},
        {With({"--file", P("app/readme.txt") + "=.../x"}), 2, "dots"},
        {With({"--file", P("app/readme.txt"), "--file", P("app/readme.txt") + "=README.TXT"}), 1, "twice"},
        {With({"--text", "English:s0=a|b"}), 1, "delimiter"},
        {With({"--text", "English:s0=a^b"}), 1, "delimiter"},
        {With({"--text", "Eng|lish:s0=a"}), 1, "delimiter"},
        {With({"--info-url", "http://x|y"}), 1, "delimiter"},
        {With({"--lang-file", P("bad.ini")}), 2, "bad.ini:2"},
        {With({"--folder", P("app"), "--run", "other.exe"}), 1, "not a packaged file"},
        {With({"--download-size", "12a"}), 1, "decimal"},
        {With({"--update-token", std::string(201, 't')}), 1, "longer"},
        {With({"--split-size", "100"}), 1, "too small"},
        {With({"--folder", P("noise"), "--split-size", "2000"}), 1, "does not fit"},
        {{"--out", P("setup.exe"), "--trailing", P("langs.ini")}, 1, "trailing"},
        {{"--out", P("setup.exe"), "--spanned"}, 1, "spanned"},
        {With({"--header-length", "10"}), 1, "header length"},
        {With({"--record-size", "1x"}), 2, "not a size"},
        {With({"--bogus"}), 2, "unknown argument"},
        {With({"--info-file"}), 2, "needs a value"},
        {{"--stub", P("stub.exe")}, 2, "--out is required"},
        {{"--stub", P("stub.exe"), "--out", P("nodir/setup.exe")}, 1, "cannot write"},
    };
    for (const auto& c : cases) {
        WriteAll(P("setup.exe"), "old");
        EXPECT_EQ(Run(c.args), c.code) << c.message;
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
        EXPECT_EQ(err_.rfind("stubpack: ", 0), 0u) << err_;
        EXPECT_EQ(ReadAll(P("setup.exe")), "old") << c.message;
        EXPECT_FALSE(fs::exists(P("setup.exe.stubpack~"))) << c.message;
        EXPECT_FALSE(fs::exists(P("setup.exe.002"))) << c.message;
    }
}

TEST_F(StubpackTest, LibraryCallersGetTheirRecordNamesChecked) {
    for (const char* name : {"..\\x", "a/b", "C:x", ""}) {
        Stubpack::PackOptions options;
        options.outputPath = P("setup.exe");
        options.files.push_back({P("app/readme.txt"), name});
        EXPECT_NE(Stubpack::Pack(options), "") << name;
        EXPECT_FALSE(fs::exists(P("setup.exe"))) << name;
    }
}

TEST_F(StubpackTest, Help) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.find("Usage: stubpack --out FILE"), std::string::npos);
    EXPECT_NE(out_.find("Example"), std::string::npos);
    EXPECT_EQ(err_, "");
}

TEST(StubpackDosTime, Fields) {
    EXPECT_EQ(Stubpack::DosDateTime(1980, 1, 1, 0, 0, 0), 0x00210000u);
    EXPECT_EQ(Stubpack::DosDateTime(2024, 3, 5, 14, 3, 7),
              (44u << 25 | 3u << 21 | 5u << 16 | 14u << 11 | 3u << 5 | 3u));
    EXPECT_EQ(Stubpack::DosDateTime(1979, 12, 31, 23, 59, 59), 0u);
    EXPECT_EQ(Stubpack::DosDateTime(2108, 1, 1, 0, 0, 0), 0u);
}

}  // namespace
