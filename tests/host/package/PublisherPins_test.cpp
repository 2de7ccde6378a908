// Fields 5 and 6 of the PackageDescriptor: stubpack writes the key pins of
// the certificates it is given (PEM or DER) and the package version, and
// TGFileInfo reads them back; packages without them read as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "PublisherKey.h"
#include "host/package/SignedFileTestSupport.h"
#include "package/TGFileInfo.h"

using signingtest::Path;
using signingtest::PinOf;

namespace {

struct Packed {
    int code = -1;
    std::string err;
    TGFileInfo info;
};

Packed Pack(std::vector<std::string> more) {
    // One file per test: CTest runs the tests of this program side by side.
    const std::string out =
        Path(std::string("pins-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-setup.exe");
    std::remove(out.c_str());
    std::vector<std::string> args = {"--out", out, "--info-file", "app.ini"};
    args.insert(args.end(), more.begin(), more.end());
    Packed packed;
    std::string stdoutText;
    packed.code = Stubpack::RunStubpack(args, stdoutText, packed.err);
    packed.info = TGFileInfo(out);
    return packed;
}

TEST(PublisherPins, PemAndDerKeysAndTheVersionRoundTrip) {
    const Packed p = Pack(
        {"--publisher-key", Path("a.pem"), "--publisher-key", Path("b.der"), "--package-version", "7", "--silent"});
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_TRUE(p.info.HasPublisherPin());
    EXPECT_EQ(p.info.PublisherKeyPins(), (std::vector<std::string>{PinOf("a"), PinOf("b")}));
    int32_t version = -1;
    EXPECT_TRUE(p.info.PackageVersion(version));
    EXPECT_EQ(version, 7);
    // The five older fields keep their places.
    EXPECT_TRUE(p.info.SilentSetup());
    EXPECT_EQ(p.info.InfoFileName(), "app.ini");
}

TEST(PublisherPins, WithoutThemThePackageIsAsBefore) {
    const Packed p = Pack({"--silent"});
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_FALSE(p.info.HasPublisherPin());
    EXPECT_TRUE(p.info.PublisherKeyPins().empty());
    int32_t version = -1;
    EXPECT_FALSE(p.info.PackageVersion(version));
    EXPECT_EQ(version, -1);
    EXPECT_EQ(p.info.PackageDescriptor(), "||app.ini|||1|");
}

TEST(PublisherPins, VersionAloneLeavesThePinEmpty) {
    const Packed p = Pack({"--package-version", "2147483647"});
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_FALSE(p.info.HasPublisherPin());
    int32_t version = 0;
    EXPECT_TRUE(p.info.PackageVersion(version));
    EXPECT_EQ(version, 2147483647);
}

TEST(PublisherPins, BadInputIsRefused) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--publisher-key", Path("missing.pem")},
             {"--publisher-key", Path("a.key")},
             {"--publisher-key", Path("signed-a.exe")},
             {"--package-version", "2147483648"},
             {"--package-version", "-1"},
             {"--package-version", "7K"},
         }) {
        const Packed p = Pack(args);
        EXPECT_EQ(p.code, 2) << args[0] << " " << args[1];
        EXPECT_FALSE(p.err.empty());
    }
}

TEST(PublisherPins, PemFileWithTwoCertificatesIsRefused) {
    std::string pem;
    EXPECT_EQ(Stubpack::PinOfCertificate(signingtest::Read("a.pem") + signingtest::Read("b.pem"), pem),
              "more than one certificate (give each key with its own --publisher-key)");
    EXPECT_TRUE(pem.empty());
}

// Readers of the field: entries trimmed and lower-cased, empty ones
// skipped; any text at all counts as a pin.
TEST(PublisherPins, FieldReading) {
    struct Case {
        std::string field5;
        std::vector<std::string> pins;
    };
    const std::string a = PinOf("a");
    std::string upper = a;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    for (const Case& c : std::vector<Case>{{a, {a}}, {" " + upper + " ,, " + a, {a, a}}, {"junk", {"junk"}}}) {
        // Built by hand: the descriptor with the field as given.
        std::string descriptor = "||app.ini||||" + c.field5 + "||";
        std::string bytes = std::string("\x05\0\0\0", 4) + "^|x|^" +
                            std::string(1, static_cast<char>(descriptor.size())) + std::string(3, '\0') + descriptor;
        std::string header(74, '\0');
        header[1] = 2;
        header[12] = 0x1D;
        header[13] = 0x2C;
        header[14] = 0x3B;
        header[15] = 0x4A;
        header[70] = 74;
        const TGFileInfo read = TGFileInfo::FromBytes(bytes + header);
        EXPECT_TRUE(read.HasPublisherPin()) << c.field5;
        EXPECT_EQ(read.PublisherKeyPins(), c.pins) << c.field5;
    }
}

}  // namespace
