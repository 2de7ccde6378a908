// The pure rules of the file operations: chunk size, the length of a read
// into memory, the folder of the free-space query, and the self-delete
// batch.
#include "base/Files.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FilesChunkSize, IsATenthBetween1KAnd1M) {
    EXPECT_EQ(Files::WriteChunkSize(5u * 1048576u), 524288u);
    EXPECT_EQ(Files::WriteChunkSize(5000), 1024u);
    EXPECT_EQ(Files::WriteChunkSize(10240), 1024u);
    EXPECT_EQ(Files::WriteChunkSize(10250), 1025u);
    EXPECT_EQ(Files::WriteChunkSize(500), 500u);
    EXPECT_EQ(Files::WriteChunkSize(0), 0u);
    EXPECT_EQ(Files::WriteChunkSize(20u * 1048576u), 1048576u);
}

// A read into memory never takes more than 64 MiB: the size of a larger
// file would be cut to the 32-bit size_t of the shipped build, leaving the
// buffer short of what is read into it.
TEST(FilesReadPartLength, WithinTheFileAndAt64MiBAtMost) {
    const int64_t max = Files::kMaxReadBytes;
    EXPECT_EQ(max, 67108864);
    const struct {
        int64_t size, maxLength, offset, expected;
    } rows[] = {
        {1000, 0, 0, 1000},
        {1000, 10, 0, 10},
        {1000, 0, 990, 10},
        {1000, 50, 990, 10},
        {1000, 0, 1000, 0},
        {1000, 0, -1, 0},
        {1000, -5, 0, 0},
        {0, 0, 0, 0},
        {max, 0, 0, max},
        {max + 1, 0, 0, 0},
        {max + 1, 0, 1, max},
        {max + 1, max, 0, max},
        {4294967296 + 100, 0, 0, 0},  // cut to 32 bits this would read 100 bytes
        {INT64_MAX, 0, 0, 0},
        {INT64_MAX, 16, INT64_MAX - 8, 8},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Files::ReadPartLength(r.size, r.maxLength, r.offset), r.expected)
            << r.size << " " << r.maxLength << " " << r.offset;
    }
}

TEST(FilesFreeSpaceFolder, DriveRootOrFirstFolder) {
    const struct {
        const char* path;
        bool extended;
        const char* expected;
    } cases[] = {{"C:", true, "C:\\"},
                 {"c:", true, "C:\\"},
                 {"C:\\Temp\\a.txt", true, "C:\\Temp"},
                 {"C:/Temp/a.txt", true, "C:\\Temp"},
                 {"C:\\Temp", true, "C:\\Temp"},
                 {"C:\\", true, "C:\\"},
                 {"d:\\Temp\\a.txt", false, "D:\\"},
                 {"d", true, "D:\\"},
                 {"", true, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Files::FreeSpaceQueryFolder(c.path, c.extended), c.expected) << c.path << " " << c.extended;
    }
}

TEST(FilesSelfDeleteBatch, LinesOfTheBatch) {
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\T\\Y_a.exe", "C:\\T", "C:\\Tmp\\_DEL_ME_.BAT", false),
              ":START\r\n"
              "DEL \"C:\\T\\Y_a.exe\"\r\n"
              "IF exist \"C:\\T\\Y_a.exe\" GOTO START\r\n"
              "DEL \"C:\\Tmp\\_DEL_ME_.BAT\"\r\n");
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\T\\Y_a.exe", "C:\\T", "C:\\Tmp\\_DEL_ME_.BAT", true),
              ":START\r\n"
              "DEL \"C:\\T\\Y_a.exe\"\r\n"
              "IF exist \"C:\\T\\Y_a.exe\" GOTO START\r\n"
              "RD \"C:\\T\"\r\n"
              "DEL \"C:\\Tmp\\_DEL_ME_.BAT\"\r\n");
}

TEST(FilesSelfDeleteBatch, ABatchInAFolderOfItsOwnGoesWithTheFolder) {
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\T\\Y_a.exe", "C:\\T", "C:\\Tmp\\~DEL7_12345\\_DEL_ME_7_12345.BAT", true,
                                     "C:\\Tmp\\~DEL7_12345"),
              ":START\r\n"
              "DEL \"C:\\T\\Y_a.exe\"\r\n"
              "IF exist \"C:\\T\\Y_a.exe\" GOTO START\r\n"
              "RD \"C:\\T\"\r\n"
              "RD /S /Q \"C:\\Tmp\\~DEL7_12345\"\r\n");
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\a.exe", "", "C:\\b\\c.bat", false, "C:\\b\" & RD /S /Q \"C:\\"), "");
    EXPECT_EQ(Files::SelfDeleteFolderName("7_12345"), "~DEL7_12345");
    EXPECT_EQ(Files::SelfDeleteBatchName("7_12345"), "_DEL_ME_7_12345.BAT");
}

TEST(FilesSelfDeleteBatch, OddCharactersCannotChangeTheCommands) {
    // "%" would start a variable reference; "&", "|", ">" and "^" are plain
    // characters inside the quotes.
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\100%\\%TEMP%\\a&b|c>d^e.exe", "C:\\100%", "C:\\_DEL_ME_.BAT", true),
              ":START\r\n"
              "DEL \"C:\\100%%\\%%TEMP%%\\a&b|c>d^e.exe\"\r\n"
              "IF exist \"C:\\100%%\\%%TEMP%%\\a&b|c>d^e.exe\" GOTO START\r\n"
              "RD \"C:\\100%%\"\r\n"
              "DEL \"C:\\_DEL_ME_.BAT\"\r\n");
    // A quote or a line break would end the quoted path: no batch at all.
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\a\" & del *.* & \".exe", "C:\\a", "C:\\b.bat", false), "");
    EXPECT_EQ(Files::SelfDeleteBatch("C:\\a.exe", "C:\\x\r\nDEL y", "C:\\b.bat", true), "");
    EXPECT_EQ(Files::SelfDeleteBatch("", "C:\\a", "C:\\b.bat", false), "");
    // The folder is only needed when it is removed.
    EXPECT_NE(Files::SelfDeleteBatch("C:\\a.exe", "", "C:\\b.bat", false), "");
}

}  // namespace

namespace {

// Deleting a tree decides on what opening the entry itself returned: a link
// is only ever removed as a link, never walked into.
TEST(FilesTreeStep, LinksAreRemovedNeverWalked) {
    using Files::TreeStep;
    const uint32_t dir = Files::kAttributeDirectory;
    const uint32_t link = Files::kAttributeReparsePoint;
    const uint32_t readOnly = 0x1;
    const uint32_t hidden = 0x2;
    const struct {
        bool opened;
        uint32_t attributes;
        TreeStep expected;
    } cases[] = {
        {true, 0, TreeStep::RemovePlainFile},
        {true, readOnly | hidden, TreeStep::RemovePlainFile},
        {true, dir, TreeStep::EmptyFolder},
        {true, dir | readOnly, TreeStep::EmptyFolder},
        {true, dir | link, TreeStep::RemoveFolderLink},
        {true, dir | link | readOnly | hidden, TreeStep::RemoveFolderLink},
        {true, link, TreeStep::RemoveFileLink},
        {true, link | readOnly, TreeStep::RemoveFileLink},
        {false, 0, TreeStep::Leave},
        {false, dir, TreeStep::Leave},
        {false, dir | link, TreeStep::Leave},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Files::TreeStepFor(c.opened, c.attributes), c.expected) << c.opened << " " << c.attributes;
    }
}

TEST(FilesPrivateFolder, AccessListNamesOnlyWhoMayUseTheFolder) {
    EXPECT_EQ(Files::PrivateFolderSddl(true, ""), "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)");
    EXPECT_EQ(Files::PrivateFolderSddl(true, "S-1-5-21-1-2-3-1000"), "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)");
    EXPECT_EQ(Files::PrivateFolderSddl(false, "S-1-5-21-1-2-3-1000"), "D:P(A;OICI;FA;;;S-1-5-21-1-2-3-1000)");
    // No usable SID: no access list rather than a wrong one.
    for (const char* sid : {"", "S-", "WD", "S-1-1-0)(A;OICI;FA;;;WD", "s-1-5-18"}) {
        EXPECT_EQ(Files::PrivateFolderSddl(false, sid), "") << sid;
    }
}

}  // namespace
