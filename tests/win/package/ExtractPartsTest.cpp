// ExtractPackage over several part files: parts found without a question,
// the disk prompt (forced, declined, answered after the part arrives) and a
// part whose checksum does not match.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ExtractSupport.h"
#include "support/MsgBoxRobot.h"
#include "support/TempFolder.h"

using namespace testsupport;
using namespace unpacktest;

namespace {

class ExtractParts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(tmp_.Path().empty()); }

    // Three files of 5000 bytes, one per part; the run command marks the
    // first. Returns the files written (the first part first).
    std::vector<std::string> PackThreeParts(bool spanned) {
        Stubpack::PackOptions options = LauncherOptions(Dir(), Dir() + "setup.exe");
        options.compress = false;
        options.spanned = spanned;
        for (int i = 1; i <= 3; ++i) {
            contents_.push_back(Noise(5000, static_cast<uint32_t>(i)));
            AddFile(options, Dir(), "file" + std::to_string(i) + ".bin", contents_.back());
        }
        options.runCommand = "file1.bin*/go";
        // Image, texts and one record, but not two.
        options.partSize = 1024 + 200 + 5100 + 74;
        std::vector<std::string> written = Pack(options);
        if (spanned && !written.empty()) written.erase(written.begin());  // the launcher-only file
        EXPECT_EQ(written.size(), 3u);
        return written;
    }

    std::map<std::string, std::string> Expected(int files) const {
        std::map<std::string, std::string> expected;
        for (int i = 1; i <= files; ++i) expected["file" + std::to_string(i) + ".bin"] = contents_[i - 1];
        return expected;
    }

    // Answers the disk prompt for `part` with `button`.
    static void AnswerPrompt(DriverRun& run, int part, const std::string& button) {
        MsgBoxRobot robot;
        ASSERT_TRUE(robot.Attach(20000, run.Id())) << "no prompt for part " << part;
        robot.Sync();
        EXPECT_EQ(robot.Caption(), "Attention");
        EXPECT_NE(robot.Text().find("DISK #" + std::to_string(part)), std::string::npos) << robot.Text();
        ASSERT_EQ(robot.Buttons().size(), 2u);
        EXPECT_TRUE(robot.Click(button));
        EXPECT_TRUE(robot.WaitClosed(5000));
    }

    std::string Dir() const { return tmp_.Path(); }
    std::string Target() const { return tmp_.Path() + "target"; }
    TempFolder tmp_;
    std::vector<std::string> contents_;
};

TEST_F(ExtractParts, PresentPartsAreFollowedWithoutAQuestion) {
    for (bool spanned : {false, true}) {
        SCOPED_TRACE(spanned ? "spanned (.001)" : "split");
        contents_.clear();
        const std::vector<std::string> parts = PackThreeParts(spanned);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[1], Dir() + "setup.exe.002");
        const std::string target = Target() + (spanned ? "1" : "2");
        const DriverResult r = unpacktest::Extract(parts[0], target);
        ASSERT_TRUE(r.ended) << "a question stopped the extraction";
        EXPECT_EQ(r.values.at("run"), "file1.bin*/go");
        EXPECT_EQ(r.values.at("checksum"), "1");
        EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1 1 1 1");  // a step per file and per further part
        EXPECT_EQ(FilesBelow(target), Expected(3));
    }
}

TEST_F(ExtractParts, ForcePromptAsksForEveryFurtherPartEvenWhenPresent) {
    const std::vector<std::string> parts = PackThreeParts(false);
    ASSERT_EQ(parts.size(), 3u);
    DriverRun run(parts[0], Target(), {"force=1"});
    AnswerPrompt(run, 2, "&OK");
    AnswerPrompt(run, 3, "&OK");
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("run"), "file1.bin*/go");
    EXPECT_EQ(FilesBelow(Target()), Expected(3));
}

TEST_F(ExtractParts, DecliningTheDiskKeepsTheFilesAndRunsNothing) {
    const std::vector<std::string> parts = PackThreeParts(false);
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_TRUE(DeleteFileA(parts[1].c_str()));
    DriverRun run(parts[0], Target());
    AnswerPrompt(run, 2, "&Cancel");
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("run"), "");
    EXPECT_EQ(r.values.at("checksum"), "1");
    EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1");
    EXPECT_EQ(FilesBelow(Target()), Expected(1));
}

TEST_F(ExtractParts, APartThatArrivesWhileAskedIsUsed) {
    const std::vector<std::string> parts = PackThreeParts(false);
    ASSERT_EQ(parts.size(), 3u);
    const std::string away = Dir() + "part2.away";
    ASSERT_TRUE(MoveFileA(parts[1].c_str(), away.c_str()));
    DriverRun run(parts[0], Target());
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(20000, run.Id()));
    ASSERT_TRUE(MoveFileA(away.c_str(), parts[1].c_str()));  // the user inserts the disk
    robot.Sync();
    EXPECT_TRUE(robot.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(FilesBelow(Target()), Expected(3));
}

TEST_F(ExtractParts, AChecksumMismatchStopsAtThatPart) {
    const std::vector<std::string> parts = PackThreeParts(false);
    ASSERT_EQ(parts.size(), 3u);
    std::string second = ReadWholeFile(parts[1]);
    second[2000] = static_cast<char>(second[2000] ^ 1);
    ASSERT_TRUE(WriteWholeFile(parts[1], second));
    const DriverResult r = unpacktest::Extract(parts[0], Target());
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("checksum"), "0");
    EXPECT_EQ(r.values.at("run"), "file1.bin*/go");  // set by part 1, kept
    EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1");
    EXPECT_EQ(FilesBelow(Target()), Expected(1));
}

// A part that lost its header (an interrupted copy, a zero-filled file, or
// one too big to be summed) is damaged: it fails like a wrong checksum, and
// the files of the parts before it stay.
struct MarklessPart {
    const char* name;
    size_t part;  // index into the parts: 0 the first
    std::string (*damage)(const std::string& bytes);
};

void PrintTo(const MarklessPart& c, std::ostream* os) { *os << c.name; }

class ExtractMarkless : public ExtractParts, public ::testing::WithParamInterface<MarklessPart> {};

TEST_P(ExtractMarkless, FailsTheChecksumAndReadsNoFurther) {
    const MarklessPart& c = GetParam();
    const std::vector<std::string> parts = PackThreeParts(false);
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_TRUE(WriteWholeFile(parts[c.part], c.damage(ReadWholeFile(parts[c.part]))));
    const DriverResult r = unpacktest::Extract(parts[0], Target());
    ASSERT_TRUE(r.ended) << "a question stopped the extraction";
    EXPECT_EQ(r.values.at("checksum"), "0");
    if (c.part == 0) {
        EXPECT_EQ(r.values.at("run"), "");
        EXPECT_EQ(r.values.at("progress"), "0:0");
        EXPECT_TRUE(FilesBelow(Target()).empty());
    } else {
        EXPECT_EQ(r.values.at("run"), "file1.bin*/go");  // set by part 1, kept
        EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1");
        EXPECT_EQ(FilesBelow(Target()), Expected(1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExtractParts, ExtractMarkless,
    ::testing::Values(
        MarklessPart{"EmptySecondPart", 1, [](const std::string&) { return std::string(); }},
        MarklessPart{"TruncatedSecondPart", 1, [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        MarklessPart{"ZeroFilledSecondPart", 1, [](const std::string& b) { return std::string(b.size(), '\0'); }},
        MarklessPart{"SecondPartOver50MiB", 1,
                     [](const std::string& b) {
                         // Too big to be summed: the mark is all that tells damage.
                         return b.substr(0, b.size() / 2) + std::string(52428800, '\0');
                     }},
        MarklessPart{"ZeroFilledFirstPart", 0, [](const std::string& b) { return std::string(b.size(), '\0'); }}),
    [](const ::testing::TestParamInfo<MarklessPart>& info) { return std::string(info.param.name); });

}  // namespace
