// The extraction engine's rules that need no file system: part names, record
// heads and the run command, names that must stay inside the target folder,
// the checksum verdict, the agent copy and the message texts.
#include "package/UnPack.h"

#include <gtest/gtest.h>

#include <string>

#include "package/PackageFormat.h"

namespace {

using namespace UnPack;

// PartBaseName strips ".001" only when it ends the path. A ".001" in the middle or any other part
// number leaves the name as it is, so only a first part maps back to the base name.
TEST(UnPackParts, BaseNameDropsOnlyAFinal001) {
    EXPECT_EQ(PartBaseName("D:\\setup.exe.001"), "D:\\setup.exe");
    EXPECT_EQ(PartBaseName("D:\\setup.exe"), "D:\\setup.exe");
    EXPECT_EQ(PartBaseName("D:\\setup.001.exe"), "D:\\setup.001.exe");
    EXPECT_EQ(PartBaseName("D:\\setup.exe.002"), "D:\\setup.exe.002");
}

// PartFileName pads the part number with zeros to three digits, and wider numbers simply grow:
// part 2 gives ".002" and part 1234 gives ".1234", with nothing cut off.
TEST(UnPackParts, PartNumbersHaveAtLeastThreeDigits) {
    EXPECT_EQ(PartFileName("D:\\setup.exe", 2), "D:\\setup.exe.002");
    EXPECT_EQ(PartFileName("D:\\setup.exe", 42), "D:\\setup.exe.042");
    EXPECT_EQ(PartFileName("D:\\setup.exe", 1234), "D:\\setup.exe.1234");
}

// ChecksumAccepted passes when the two sums are equal, and also when either side holds 1234,
// whatever the other side holds.
TEST(UnPackChecksum, EqualSumsOr1234OnEitherSidePass) {
    EXPECT_TRUE(ChecksumAccepted(777, 777));
    EXPECT_FALSE(ChecksumAccepted(777, 778));
    EXPECT_TRUE(ChecksumAccepted(1234, 5));  // a part over 50 MiB is not summed
    EXPECT_TRUE(ChecksumAccepted(5, 1234));  // the package asks for no check
}

// PartAccepted checks the package mark before the checksum rule. A header without kPackageMagic
// fails even when its sums are equal or carry the 1234 value that would otherwise pass.
TEST(UnPackChecksum, APartWithoutThePackageMarkFailsWhateverItsSum) {
    struct Case {
        const char* name;
        uint32_t magic;
        uint32_t stored;
        uint32_t computed;
        bool accepted;
    };
    const Case cases[] = {
        {"sound part", PackageFormat::kPackageMagic, 777, 777, true},
        {"wrong sum", PackageFormat::kPackageMagic, 777, 778, false},
        {"part over 50 MiB", PackageFormat::kPackageMagic, 777, 1234, true},
        {"sum not checked", PackageFormat::kPackageMagic, 1234, 5, true},
        {"zeroed header (empty, cut short or zero-filled part)", 0, 0, 0, false},
        {"no mark, over 50 MiB", 0, 0, 1234, false},
        {"no mark, 'not checked' in its bytes", 0x4A3B2C1C, 1234, 1234, false},
    };
    // Each case builds a fresh header, so only the mark and the stored sum change between rows.
    // The case name goes into the failure message to tell the rows apart.
    for (const Case& c : cases) {
        PackageHeader header;
        header.SetPackageMagic(c.magic);
        header.SetPackageChecksum(c.stored);
        EXPECT_EQ(PartAccepted(header, c.computed), c.accepted) << c.name;
    }
}

TEST(UnPackRecordHead, NameTimeAndRunCommand) {
    struct Case {
        std::string head;
        std::string fileName;
        uint32_t dosTime;
        bool setsRunCommand;
        std::string runCommand;
    };
    // Text, a negative value and 4294967296 (one past 32 bits) all read as time 0, while
    // 4294967295 is kept whole. The name ends at the first "*". The run command is the field
    // between the first two bars, or the whole head when the "*" comes after them.
    const Case cases[] = {
        {"|readme.txt|1482184704|", "readme.txt", 1482184704u, false, ""},
        {"|data\\big.bin|0|", "data\\big.bin", 0, false, ""},
        {"|a.txt|yesterday|", "a.txt", 0, false, ""},
        {"|a.txt|-5|", "a.txt", 0, false, ""},
        {"|a.txt|4294967295|", "a.txt", 4294967295u, false, ""},  // DOS times after 2043 use bit 31
        {"|a.txt|4294967296|", "a.txt", 0, false, ""},
        {"|setup.exe*/S /lang=de|1|", "setup.exe", 1, true, "setup.exe*/S /lang=de"},
        {"|setup.exe*|1|", "setup.exe", 1, true, "setup.exe*"},
        {"|setup.exe|1|*x|", "setup.exe", 1, true, "|setup.exe|1|*x|"},  // only the head holds "*"
        {"|a*b*c|0|", "a", 0, true, "a*b*c"},
    };
    for (const Case& c : cases) {
        const RecordTarget t = ReadRecordHead(c.head);
        EXPECT_EQ(t.fileName, c.fileName) << c.head;
        EXPECT_EQ(t.dosTime, c.dosTime) << c.head;
        EXPECT_EQ(t.setsRunCommand, c.setsRunCommand) << c.head;
        EXPECT_EQ(t.runCommand, c.runCommand) << c.head;
    }
}

// SplitRecordBody cuts at the first NUL only. The head gets the text before it, and the body keeps
// everything after it, later NULs included.
TEST(UnPackRecordHead, SplitAtTheFirstNulLeavesTheContentInPlace) {
    std::string body = std::string("|a.txt|0|") + '\0' + "x" + '\0' + "y";
    std::string head;
    ASSERT_TRUE(SplitRecordBody(body, head));
    EXPECT_EQ(head, "|a.txt|0|");
    EXPECT_EQ(body, std::string("x") + '\0' + "y");

    // With no NUL the call returns false and changes neither string, so the head a caller set
    // earlier survives.
    std::string noNul = "|a.txt|0|";
    head = "kept";
    EXPECT_FALSE(SplitRecordBody(noNul, head));
    EXPECT_EQ(head, "kept");
    EXPECT_EQ(noNul, "|a.txt|0|");
}

// Both slash kinds separate parts. Dots inside or at the start of a longer part are allowed. A
// part of dots only, dots followed by a blank, or a lone "." is refused. So are rooted, UNC and
// drive-letter names with or without a backslash, any colon, and the empty name.
TEST(UnPackNames, OnlyNamesInsideTheTargetFolderAreSafe) {
    const char* safe[] = {"setup.exe", "data\\big.bin", "data/big.bin", "a..b.txt", "..a", "a\\b..\\c", ".hidden"};
    for (const char* name : safe) EXPECT_TRUE(IsSafeRecordName(name)) << name;
    const char* unsafe[] = {"",
                            "..",
                            "..\\evil.exe",
                            "../evil.exe",
                            "a\\..\\..\\evil.exe",
                            "a/../../evil.exe",
                            "a\\..",
                            "...\\evil.exe",
                            ".. \\evil.exe",
                            ".\\a.txt",
                            "\\Windows\\evil.exe",
                            "/etc/evil",
                            "\\\\server\\share\\evil.exe",
                            "C:\\evil.exe",
                            "C:evil.exe",
                            "a.txt:stream"};
    for (const char* name : unsafe) EXPECT_FALSE(IsSafeRecordName(name)) << name;
}

// IsAgentCarrierName ignores case and accepts only names ending in ".exe" or ".exe.001". Later
// parts and other suffixes such as ".bak" are refused.
TEST(UnPackAgent, OnlyExeAndExe001FilesCarryTheLauncher) {
    EXPECT_TRUE(IsAgentCarrierName("D:\\Setup.EXE"));
    EXPECT_TRUE(IsAgentCarrierName("D:\\setup.exe.001"));
    EXPECT_TRUE(IsAgentCarrierName("D:\\SETUP.Exe.001"));
    EXPECT_FALSE(IsAgentCarrierName("D:\\setup.dat"));
    EXPECT_FALSE(IsAgentCarrierName("D:\\setup.exe.002"));
    EXPECT_FALSE(IsAgentCarrierName("D:\\setup.exe.bak"));
}

TEST(UnPackAgent, TheImageLosesItsEndOffsetAndGainsTheAgentHeader) {
    // Bytes 252..255 cleared wherever the pieces of the copy are cut.
    for (int64_t cut : {0, 250, 253, 256, 300}) {
        std::string image(300, 'i');
        std::string first = image.substr(0, static_cast<size_t>(cut));
        std::string second = image.substr(static_cast<size_t>(cut));
        ClearPackageEndOffset(first, 0);
        // The second piece passes its position in the whole image. A cut at 253 therefore clears
        // one byte in the first piece and three in the second, and a cut at 256 clears all four in
        // the first piece.
        ClearPackageEndOffset(second, cut);
        EXPECT_EQ(first + second, std::string(252, 'i') + std::string(4, '\0') + std::string(44, 'i')) << cut;
    }

    // AgentHeader returns 74 bytes for a header whose length was set to 62. Read back after a
    // 300-byte image, it reports 74 as its length, along with the mark, the agent flag and the
    // file count of 7.
    PackageHeader header;
    header.SetPackageMagic(PackageFormat::kPackageMagic);
    header.SetFilesCount(7);
    header.SetHeaderLength(62);
    const std::string bytes = AgentHeader(header);
    ASSERT_EQ(bytes.size(), 74u);
    ByteSource copy = ByteSource::FromMemory(std::string(300, 'i') + bytes);
    const PackageHeader read = PackageHeader::Read(copy);
    EXPECT_TRUE(read.HasPackageMagic());
    EXPECT_TRUE(read.ThisIs_AutoUpdateProg());
    EXPECT_EQ(read.FilesCount(), 7);
    EXPECT_EQ(read.HeaderLength(), 74);
}

// DiskPromptText replaces every <DISK_NUM> with the disk number. WriteDetailsText appends data
// size, file size and free bytes to the message, and prints the free count as a whole number even
// though it is passed as a double, such as 5.0e9 or -1.
TEST(UnPackTexts, DiskPromptAndWriteDetails) {
    EXPECT_EQ(DiskPromptText("Please insert <B>DISK #<DISK_NUM></B> (<DISK_NUM>)", 3),
              "Please insert <B>DISK #3</B> (3)");
    EXPECT_EQ(WriteDetailsText("Access denied.", 1000, 24, 5.0e9),
              "Access denied.<P>  Data Size: <T>1000 Bytes<P>  File Size:  <T>24 Bytes<P>"
              "  Bytes Free: <T>5000000000 Bytes");
    EXPECT_EQ(WriteDetailsText("", 0, 0, -1),
              "<P>  Data Size: <T>0 Bytes<P>  File Size:  <T>0 Bytes<P>"
              "  Bytes Free: <T>-1 Bytes");
}

}  // namespace
