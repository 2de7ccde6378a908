/*
 * Checks that an agent image is made from a launcher file carrying a package. The file is cut at
 * the package end it announces, the certificate entry of its PE header is cleared, and files
 * without a valid header there are left unchanged. Carrier builds that input: an "MZ" start, "PE"
 * at 256, the end offset in bytes 248..255 and a zeroed header that holds only the mark. The
 * download question text and the per-process download name are also checked.
 */
#include "setup/DownloadFirst.h"

#include <gtest/gtest.h>

#include "package/PackageFormat.h"

using namespace StubSetup;

namespace {

// A launcher-shaped file: "MZ", "PE" at 256, a package header ending at
// `end` (announced in bytes 248..255), then `trailing` bytes of signature.
std::string Carrier(size_t end, size_t trailing, bool withMagic = true) {
    std::string image(end + trailing, 'x');
    image[0] = 'M';
    image[1] = 'Z';
    image[256] = 'P';
    image[257] = 'E';
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&image[0]);
    // The end offset is stored as two 32-bit halves. The high half is zero because the test sizes
    // fit in 32 bits.
    PackageFormat::PutU32(bytes + PackageFormat::kPackageEndHighPos, 0);
    PackageFormat::PutU32(bytes + PackageFormat::kPackageEndLowPos, static_cast<uint32_t>(end));
    // The header fills the last kHeaderLength bytes before `end`. It is zeroed so that only the
    // mark written next is set in it.
    const size_t header = end - PackageFormat::kHeaderLength;
    for (size_t i = header; i < end; ++i) image[i] = 0;
    if (withMagic)
        PackageFormat::PutU32(bytes + header + PackageFormat::kPackageMagicPos, PackageFormat::kPackageMagic);
    return image;
}

}  // namespace

TEST(DownloadFirstRules, AgentImageIsCutAtThePackageEndWhateverFollows) {
    for (size_t trailing : {size_t{0}, size_t{100}, size_t{12288}}) {
        std::string image = Carrier(2000, trailing);
        ASSERT_TRUE(MakeAgentImage(image)) << trailing;
        ASSERT_EQ(image.size(), 2000u) << trailing;
        // MakeAgentImage cuts the string in place at the announced end, dropping any trailing
        // bytes. Afterwards the byte five before that end reads 1, and the "MZ" start is kept.
        EXPECT_EQ(image[2000 - 5], 1) << trailing;
        EXPECT_EQ(image.substr(0, 2), "MZ");
    }
}

TEST(DownloadFirstRules, AgentImageOfASignedLauncherLosesTheCertificateEntry) {
    // A PE32 header at 256 whose certificate-table entry (data directory 4)
    // points at the signature after the package.
    std::string image = Carrier(2000, 1024);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&image[0]);
    // Offset 0x3C of the DOS header points at the PE signature at 256, and the two zero bytes
    // after "PE" complete it.
    PackageFormat::PutU32(bytes + 0x3C, 256);
    image[258] = image[259] = 0;
    const size_t optional = 256 + 24;
    bytes[256 + 20] = 0xE0;  // SizeOfOptionalHeader
    bytes[256 + 21] = 0;
    bytes[optional] = 0x0B;  // PE32
    bytes[optional + 1] = 0x01;
    // With NumberOfRvaAndSizes at 16, entry 4 lies inside the directory table, which starts 96
    // bytes into the PE32 optional header, so the entry sits 32 bytes further on.
    PackageFormat::PutU32(bytes + optional + 92, 16);
    const size_t entry = optional + 96 + 4 * 8;
    // The entry gives file offset 2000 and size 1024, which is exactly the signature after the
    // package.
    PackageFormat::PutU32(bytes + entry, 2000);
    PackageFormat::PutU32(bytes + entry + 4, 1024);
    const std::string before = image;
    ASSERT_TRUE(MakeAgentImage(image));
    EXPECT_EQ(image.substr(entry, 8), std::string(8, '\0'));
    // Everything else before the entry and after it up to the header stays.
    EXPECT_EQ(image.substr(0, entry), before.substr(0, entry));
    EXPECT_EQ(image.substr(entry + 8, 1000), before.substr(entry + 8, 1000));
}

// MakeAgentImage returns false and leaves the string as it was in three cases: no mark, an end
// past the file (5000 in a 2000-byte file), or a file that does not start with "MZ". A two-byte
// file also fails.
TEST(DownloadFirstRules, NoAgentImageWithoutAValidHeaderThere) {
    const std::string noMagic = Carrier(2000, 12288, false);
    std::string image = noMagic;
    EXPECT_FALSE(MakeAgentImage(image));
    EXPECT_EQ(image, noMagic);

    std::string beyond = Carrier(2000, 0);
    PackageFormat::PutU32(reinterpret_cast<uint8_t*>(&beyond[0]) + PackageFormat::kPackageEndLowPos, 5000);
    const std::string before = beyond;
    EXPECT_FALSE(MakeAgentImage(beyond));
    EXPECT_EQ(beyond, before);

    std::string notExecutable = Carrier(2000, 0);
    notExecutable[0] = 'X';
    EXPECT_FALSE(MakeAgentImage(notExecutable));
    std::string tiny = "MZ";
    EXPECT_FALSE(MakeAgentImage(tiny));
}

// DownloadQuestionText replaces <SIZE> with the byte count in megabytes, so 5242880 gives "5.00".
// A count that is not a number shows as "0.000", and a text without the tag is returned unchanged.
TEST(DownloadFirstRules, QuestionShowsTheSizeInMegabytes) {
    EXPECT_EQ(DownloadQuestionText("Size: <SIZE> MB", "5242880"), "Size: 5.00 MB");
    EXPECT_EQ(DownloadQuestionText("Size: <SIZE> MB", "many"), "Size: 0.000 MB");
    EXPECT_EQ(DownloadQuestionText("no size", "5242880"), "no size");
}

// The name joins the folder, "DL", the process id, "_" and the file name, so two processes with
// different ids never share a target.
TEST(DownloadFirstRules, DownloadTargetIsPrivateToTheProcess) {
    EXPECT_EQ(DownloadTargetName("C:\\T\\", 42, "full.exe"), "C:\\T\\DL42_full.exe");
    EXPECT_NE(DownloadTargetName("C:\\T\\", 42, "full.exe"), DownloadTargetName("C:\\T\\", 43, "full.exe"));
}
