// The configuration image as the FT232R reads it, pinned byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConfigImage.h"
#include "DeviceSettings.h"

namespace {

ConfigImage::Image WholeImage() { return ConfigImage::Compose(ConfigImage::kHead, ConfigImage::kBlock); }

std::vector<std::uint8_t> StringDescriptor(const std::string& text) {
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(2 + 2 * text.size()), 0x03};
    for (char c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0x00);
    }
    return bytes;
}

}  // namespace

TEST(UpdaterConfigImage, HeadHoldsTheChipOptionsAndStringDescriptors) {
    std::vector<std::uint8_t> expected = {
        0x00, 0x40, 0x03, 0x04, 0xAD, 0xDA, 0x00, 0x00, 0xA0, 0x16, 0x08, 0x00,
        0x00, 0x00, 0x98, 0x0A, 0xA2, 0x10, 0xB2, 0x12, 0x32, 0xA8, 0x05, 0x00,
    };
    for (const std::string& text : {std::string("FTDI"), std::string("Tessmar"), std::string("TM280001")}) {
        const std::vector<std::uint8_t> descriptor = StringDescriptor(text);
        expected.insert(expected.end(), descriptor.begin(), descriptor.end());
    }
    expected.push_back(0x00);
    expected.push_back(0x00);
    ASSERT_EQ(expected.size(), 70u);
    EXPECT_EQ(std::vector<std::uint8_t>(ConfigImage::kHead.begin(), ConfigImage::kHead.end()), expected);
}

TEST(UpdaterConfigImage, ChecksumFollowsTheChipsRule) {
    ConfigImage::Image image{};
    EXPECT_EQ(ConfigImage::Checksum(image), 0x5555);  // 0xAAAA rotated 63 times
    for (size_t i = 0; i < ConfigImage::kWordCount; ++i) image[2 * i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(ConfigImage::Checksum(image), 0x556A);
    image[127] = 0x12;  // word 63 itself is not part of the sum
    EXPECT_EQ(ConfigImage::Checksum(image), 0x556A);
}

TEST(UpdaterConfigImage, BlockIsTheDeviceDataAndTheChecksumOfTheWholeImage) {
    const ConfigImage::Block& block = ConfigImage::kBlock;
    EXPECT_TRUE(std::equal(DeviceSettings::kDeviceData.begin(), DeviceSettings::kDeviceData.end(), block.begin()));
    // Pinned: a change of the settings or of the rule shows up here.
    EXPECT_EQ(ConfigImage::WordAt(WholeImage(), 63), 0x5476);
    EXPECT_EQ(block[56], 0x76);
    EXPECT_EQ(block[57], 0x54);
}
