// Module Files: reading, writing in chunks, dates, sizes, free space,
// deleting, ejecting.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "base/FilesWin.h"
#include "base/FilesWrite.h"
#include "base/Utils.h"
#include "support/StreamCapture.h"
#include "support/TempFolder.h"

using namespace testsupport;

namespace {

std::string Bytes(size_t n) {
    std::string s(n, '\0');
    // The i / 251 term breaks the 256-byte period of i * 7, so equal-sized blocks at different
    // offsets differ, and a misplaced chunk would show up in a comparison.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

// 15 March 2021, 10:20:30 in the packed form.
const Files::PackedFileDate kDate = ((2021 - 1980) << 25) | (3 << 21) | (15 << 16) | (10 << 11) | (20 << 5) | 15;

TEST(FilesRead, PartsOfAFile) {
    TempFolder temp;
    const std::string file = temp.Path() + "300.bin";
    const std::string data = Bytes(300);
    ASSERT_TRUE(WriteWholeFile(file, data));
    // The arguments are a length then an offset: a length past the end is clipped, a length of 0
    // reads to the end, and reading starts at the offset, so (50, 10) yields bytes 10 to 59.
    EXPECT_EQ(Files::ReadFilePart(file, 1000, 0), data);
    EXPECT_EQ(Files::ReadFilePart(file), data);
    EXPECT_EQ(Files::ReadFilePart(file, 0, 100), data.substr(100));
    EXPECT_EQ(Files::ReadFilePart(file, 10, 295), data.substr(295));
    EXPECT_EQ(Files::ReadFilePart(file, 50, 10), data.substr(10, 50));
    // An offset at the end, or any negative length or offset, gives the empty string, as do
    // missing files, empty paths and folders.
    EXPECT_EQ(Files::ReadFilePart(file, 0, 300), "");
    EXPECT_EQ(Files::ReadFilePart(file, 0, -1), "");
    EXPECT_EQ(Files::ReadFilePart(file, -5, 0), "");
    EXPECT_EQ(Files::ReadFilePart(temp.Path() + "missing.bin"), "");
    EXPECT_EQ(Files::ReadFilePart(""), "");
    EXPECT_EQ(Files::ReadFilePart(temp.Path()), "");  // a folder
}

TEST(FilesWrite, ListenerSeesEveryChunk) {
    TempFolder temp;
    const std::string file = temp.Path() + "5000.bin";
    const std::string data = Bytes(5000);
    std::vector<int32_t> positions;
    bool shapeOk = true;
    // The expected listener arguments are mode 0, range 0 to 5000, step 1 and a stop flag that
    // starts at 0.
    auto listener = [&](int32_t mode, int32_t minimum, int32_t maximum, int32_t position, int32_t step, char* stop) {
        positions.push_back(position);
        shapeOk = shapeOk && mode == 0 && minimum == 0 && maximum == 5000 && step == 1 && stop && *stop == 0;
    };
    EXPECT_TRUE(Files::WriteFileText(file, data, kDate, false, listener));
    // The listener is called once at 0 before anything is written, then after each 1024-byte
    // chunk, and last at 5000 after the 904-byte tail: six calls for 5000 bytes.
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 1024, 2048, 3072, 4096, 5000}));
    EXPECT_TRUE(shapeOk);
    EXPECT_EQ(ReadWholeFile(file), data);
    EXPECT_EQ(Files::GetFileDate(file), kDate);
}

TEST(FilesWrite, StopFlagEndsTheWriting) {
    TempFolder temp;
    const std::string file = temp.Path() + "stopped.bin";
    int calls = 0;
    auto stopAfterFirstChunk = [&](int32_t, int32_t, int32_t, int32_t position, int32_t, char* stop) {
        ++calls;
        // The first call, at position 0, leaves the flag alone; the second, at 1024, sets it after
        // one chunk is on disk.
        if (position > 0) *stop = 1;
    };
    EXPECT_FALSE(Files::WriteFileText(file, Bytes(5000), kDate, false, stopAfterFirstChunk));
    EXPECT_EQ(calls, 2);
    // The partial file is kept on disk with exactly the one chunk written before the stop.
    EXPECT_EQ(ReadWholeFile(file), Bytes(1024));
    EXPECT_NE(Files::GetFileDate(file), kDate);  // no date on failure
}

TEST(FilesWrite, LargeAndSmallTextsWithoutListener) {
    TempFolder temp;
    // Over 5 MiB with a three-byte tail, written without a listener, so no chunk boundary falls at
    // the end.
    const std::string big = Bytes(5 * 1048576 + 3);
    EXPECT_TRUE(Files::WriteFileText(temp.Path() + "big.bin", big, 0, false));
    EXPECT_EQ(ReadWholeFile(temp.Path() + "big.bin"), big);

    const std::string file = temp.Path() + "small.txt";
    EXPECT_TRUE(Files::WriteFileText(file, "first version, longer", 0, false));
    EXPECT_TRUE(Files::WriteFileText(file, "second", 0, false));  // truncates
    EXPECT_EQ(ReadWholeFile(file), "second");
    // With the append flag the text goes after the existing content, and the date still applies.
    EXPECT_TRUE(Files::WriteFileText(file, "+more", kDate, true));
    EXPECT_EQ(ReadWholeFile(file), "second+more");
    EXPECT_EQ(Files::GetFileDate(file), kDate);
    // Writing an empty text succeeds and leaves an empty file behind.
    EXPECT_TRUE(Files::WriteFileText(temp.Path() + "empty.txt", "", 0, false));
    EXPECT_TRUE(Files::FileExists(temp.Path() + "empty.txt"));
}

TEST(FilesWrite, FilesThatCannotBeOpenedFail) {
    TempFolder temp;
    const std::string noFolder = temp.Path() + "no\\such\\folder\\a.txt";
    EXPECT_FALSE(Files::WriteFileText(noFolder, "x", 0, false));
    EXPECT_FALSE(Files::WriteFileText(noFolder, "", 0, false));  // nothing written is no success either
    // The failure holds with the append flag and a listener as well.
    EXPECT_FALSE(
        Files::WriteFileText(noFolder, "", 0, true, [](int32_t, int32_t, int32_t, int32_t, int32_t, char*) {}));
    EXPECT_FALSE(Files::WriteFileText("", "x", 0, false));
    EXPECT_FALSE(Files::AppendFileText(noFolder, ""));
    // A folder cannot be opened for appending, so the call fails.
    EXPECT_FALSE(Files::AppendFileText(temp.Path(), "x"));  // a folder
}

TEST(FilesWrite, AppendCreatesAndExtends) {
    TempFolder temp;
    const std::string file = temp.Path() + "log.txt";
    EXPECT_TRUE(Files::AppendFileText(file, "one\r\n"));
    EXPECT_TRUE(Files::AppendFileText(file, "two\r\n", kDate));
    EXPECT_EQ(ReadWholeFile(file), "one\r\ntwo\r\n");
    EXPECT_EQ(Files::GetFileDate(file), kDate);
    EXPECT_TRUE(Files::AppendFileText(file, ""));
}

TEST(FilesWrite, HandleWritesAppendAndDate) {
    TempFolder temp;
    const std::string file = temp.Path() + "piece.bin";
    {
        // Each block closes its handle at the closing brace, so the next open and the reads see
        // the finished file.
        WinHandles::UniqueHandle h = Files::OpenForWriting(file, false);
        ASSERT_TRUE(h.Valid());
        ASSERT_TRUE(Files::WriteAll(h.Get(), "abc", 3));
    }
    {
        WinHandles::UniqueHandle h = Files::OpenForWriting(file, true);
        ASSERT_TRUE(h.Valid());
        ASSERT_TRUE(Files::WriteAll(h.Get(), "de", 2));
        // Set after the last write on the handle, this date is the one still present once the file
        // is closed.
        EXPECT_TRUE(Files::SetFileDate(h.Get(), kDate));
        EXPECT_FALSE(Files::SetFileDate(h.Get(), 0xFFFFFFFFu));  // no valid date
    }
    EXPECT_EQ(ReadWholeFile(file), "abcde");
    EXPECT_EQ(Files::GetFileDate(file), kDate);
    {
        WinHandles::UniqueHandle h = Files::OpenForWriting(file, false);  // anew
        ASSERT_TRUE(h.Valid());
    }
    EXPECT_EQ(ReadWholeFile(file), "");
    // Opening does not create missing parent folders.
    EXPECT_FALSE(Files::OpenForWriting(temp.Path() + "missing\\x.bin", true).Valid());
}

TEST(FilesFolders, CreatedWithTheirParents) {
    TempFolder temp;
    const std::string deep = temp.Path() + "a\\b\\c";
    // A trailing backslash is accepted, and all three missing levels are created.
    EXPECT_TRUE(Files::CreateFolderWithParents(deep + "\\"));
    EXPECT_TRUE(Files::DirectoryExists(deep));
    EXPECT_TRUE(Files::CreateFolderWithParents(deep));                      // exists already
    // A drive root such as "C:\" counts as success even though nothing can be created there.
    EXPECT_TRUE(Files::CreateFolderWithParents(temp.Path().substr(0, 3)));  // a drive root
    ASSERT_TRUE(WriteWholeFile(temp.Path() + "file", "x"));
    // A file standing where a parent folder should be makes the call fail.
    EXPECT_FALSE(Files::CreateFolderWithParents(temp.Path() + "file\\sub"));
    EXPECT_FALSE(Files::CreateFolderWithParents(""));
}

TEST(FilesInfo, SizesAndFreeSpace) {
    TempFolder temp;
    ASSERT_TRUE(WriteWholeFile(temp.Path() + "a.dat", Bytes(1234)));
    EXPECT_EQ(Files::FileSizeByName(temp.Path() + "a.dat"), 1234);
    // A wildcard mask yields the size of the matching file, and no match yields 0.
    EXPECT_EQ(Files::FileSizeByName(temp.Path() + "*.dat"), 1234);
    EXPECT_EQ(Files::FileSizeByName(temp.Path() + "*.none"), 0);
    EXPECT_EQ(Files::FileSizeByName(""), 0);

    EXPECT_GT(Files::FreeDiskSpace("C:"), 0);
    // A bare drive, a lowercase drive with a forward slash, and a file's path are all accepted.
    EXPECT_GT(Files::FreeDiskSpace("c:/"), 0);
    EXPECT_GT(Files::FreeDiskSpace(temp.Path() + "a.dat"), 0);
    // A missing folder on an existing drive: asked again at the drive root.
    EXPECT_GT(Files::FreeDiskSpace("C:\\NoSuchFolder\\x.txt"), 0);
    // A drive letter with no drive behind it gives -1, as does an empty path.
    EXPECT_EQ(Files::FreeDiskSpace("Q:\\NoSuchDrive"), -1);
    EXPECT_EQ(Files::FreeDiskSpace(""), -1);
}

TEST(FilesDelete, ByMaskWithAndWithoutClearingAttributes) {
    TempFolder temp;
    for (const char* name : {"a.tmp", "b.tmp", "ro.tmp", "keep.txt"}) {
        ASSERT_TRUE(WriteWholeFile(temp.Path() + name, name));
    }
    CreateDirectoryA((temp.Path() + "dir.tmp").c_str(), nullptr);
    // The hidden, read-only file survives the first pass, and a folder matching the mask is never
    // removed.
    SetFileAttributesA((temp.Path() + "ro.tmp").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

    Files::DeleteFilesByMask(temp.Path() + "*.tmp", false);
    EXPECT_FALSE(Files::FileExists(temp.Path() + "a.tmp"));
    EXPECT_FALSE(Files::FileExists(temp.Path() + "b.tmp"));
    EXPECT_TRUE(Files::FileExists(temp.Path() + "ro.tmp"));
    EXPECT_TRUE(Files::FileExists(temp.Path() + "keep.txt"));
    EXPECT_TRUE(Files::DirectoryExists(temp.Path() + "dir.tmp"));

    // With attributes cleared first, the read-only file is deleted too.
    Files::DeleteFilesByMask(temp.Path() + "*.tmp", true);
    EXPECT_FALSE(Files::FileExists(temp.Path() + "ro.tmp"));
    Files::DeleteFilesByMask("", true);  // nothing happens
}

TEST(FilesDelete, FolderTreeWithReadOnlyFiles) {
    TempFolder temp;
    const std::string root = temp.Path() + "tree";
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root + "\\sub").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root + "\\sub\\deeper").c_str(), nullptr));
    for (const char* name : {"\\a.txt", "\\sub\\b", "\\sub\\deeper\\c.dat"}) {
        ASSERT_TRUE(WriteWholeFile(root + name, "x"));
        // Every file in the tree is read-only, so only the clearing flag lets the whole tree go.
        SetFileAttributesA((root + name).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    // A trailing backslash on the root is accepted.
    EXPECT_TRUE(Files::DeleteFolderTree(root + "\\", true));
    EXPECT_FALSE(PathExists(root));

    EXPECT_FALSE(Files::DeleteFolderTree(root, true));  // gone already
    EXPECT_FALSE(Files::DeleteFolderTree("", true));
}

TEST(FilesDelete, FolderTreeKeepsReadOnlyFilesWithoutTheFlag) {
    TempFolder temp;
    const std::string root = temp.Path() + "tree";
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(root + "\\ro.txt", "x"));
    ASSERT_TRUE(WriteWholeFile(root + "\\rw.txt", "x"));
    SetFileAttributesA((root + "\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    // Without the flag the call fails, yet it still deletes what it can: the writable file goes,
    // the read-only one stays.
    EXPECT_FALSE(Files::DeleteFolderTree(root, false));
    EXPECT_TRUE(Files::FileExists(root + "\\ro.txt"));
    EXPECT_FALSE(Files::FileExists(root + "\\rw.txt"));
}

TEST(FilesDelete, FolderTreeLeavesWhatALinkPointsTo) {
    TempFolder temp;
    const std::string target = temp.Path() + "target";
    const std::string root = temp.Path() + "tree";
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(target + "\\keep.txt", "x"));
    const std::string link = root + "\\link";
    if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        // Creating a directory link can be refused for lack of rights, and the test is skipped
        // then.
        GTEST_SKIP() << "no directory links here";
    }
    const DWORD attributes = GetFileAttributesA(link.c_str());
    // The checks below rely on the link showing the reparse-point attribute, so without it the
    // test is skipped.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "links do not show as reparse points here";
    }
    // The link inside the tree is removed with the tree, but the folder it points to keeps its
    // contents.
    EXPECT_TRUE(Files::DeleteFolderTree(root, true));
    EXPECT_TRUE(Files::FileExists(target + "\\keep.txt"));
}

TEST(FilesEject, FixedDiskIsRefusedSilently) {
    // Nothing may be printed while these refusals happen.
    StreamCapture capture;
    EXPECT_FALSE(Files::EjectCD("C:\\Windows"));
    EXPECT_FALSE(Files::EjectCD("c:"));
    EXPECT_FALSE(Files::EjectCD(""));
    // Fixed drives, bare drive letters, an empty path, an invalid drive letter and a network share
    // path are all refused with false.
    EXPECT_FALSE(Files::EjectCD("1:\\"));
    EXPECT_FALSE(Files::EjectCD("\\\\server\\share"));
    EXPECT_EQ(capture.Text(), "");
}

}  // namespace
