// The 128-byte configuration image written into the FT232R behind a VX280.
// Everything here is computed at compile time, so the stored checksum always
// matches the settings it was computed from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "DeviceSettings.h"

namespace ConfigImage {

inline constexpr std::size_t kImageSize = 128;
inline constexpr std::size_t kWordCount = kImageSize / 2;
// Bytes 0 to 69: chip options, USB identity and the string descriptors.
inline constexpr std::size_t kHeadSize = 70;
// Bytes 70 to 127: the device data and the checksum word, kept as a block of
// their own and copied over the image just before it is written.
inline constexpr std::size_t kBlockSize = kImageSize - kHeadSize;
static_assert(kBlockSize == DeviceSettings::kDeviceDataSize + 2, "the block is the data and the checksum");

using Image = std::array<std::uint8_t, kImageSize>;
using Head = std::array<std::uint8_t, kHeadSize>;
using Block = std::array<std::uint8_t, kBlockSize>;

// Where the string descriptors sit in the image; the chip finds them through
// a pointer byte (offset with bit 7 set) and a length byte each.
inline constexpr std::size_t kManufacturerAt = 24;
inline constexpr std::size_t kProductAt = 34;
inline constexpr std::size_t kSerialAt = 50;
inline constexpr char kManufacturer[] = "FTDI";
inline constexpr char kProduct[] = "Tessmar";

// Returns word i (0 to 63) of an image: bytes 2i and 2i+1, little-endian.
constexpr std::uint16_t WordAt(const Image& image, std::size_t i) {
    return static_cast<std::uint16_t>(image[2 * i] | (image[2 * i + 1] << 8));
}

// Returns the chip's checksum of an image: start with 0xAAAA, then for each
// of words 0 to 62 XOR the word in and rotate the 16 bits left by one. The
// result belongs in word 63.
constexpr std::uint16_t Checksum(const Image& image) {
    std::uint16_t value = 0xAAAA;
    for (std::size_t i = 0; i + 1 < kWordCount; ++i) {
        value = static_cast<std::uint16_t>(value ^ WordAt(image, i));
        value = static_cast<std::uint16_t>((value << 1) | (value >> 15));
    }
    return value;
}

namespace detail {

// Writes a USB string descriptor (length, type 3, the text in UTF-16LE) at
// offset at of the head and returns its length in bytes.
constexpr std::size_t PutStringDescriptor(Head& head, std::size_t at, const char* text) {
    std::size_t chars = 0;
    while (text[chars] != '\0') ++chars;
    const std::size_t length = 2 + 2 * chars;
    head[at] = static_cast<std::uint8_t>(length);
    head[at + 1] = 0x03;
    for (std::size_t i = 0; i < chars; ++i) {
        head[at + 2 + 2 * i] = static_cast<std::uint8_t>(text[i]);
        head[at + 3 + 2 * i] = 0x00;
    }
    return length;
}

}  // namespace detail

// Returns bytes 0 to 69 of the image for a device with the given serial
// number (8 characters).
constexpr Head BuildHead(const char (&serial)[DeviceSettings::kSerialLength + 1]) {
    Head head{};
    head[0] = 0x00;  // chip option bits: none
    head[1] = 0x40;  // packet size of the bulk-in endpoint
    head[2] = 0x03;  // vendor ID 0x0403
    head[3] = 0x04;
    head[4] = 0xAD;  // product ID 0xDAAD
    head[5] = 0xDA;
    head[6] = 0x00;  // device release 0
    head[7] = 0x00;
    head[8] = 0xA0;   // bus-powered, remote wake-up
    head[9] = 0x16;   // maximum power: 22 units of 2 mA
    head[10] = 0x08;  // serial number string enabled, nothing else
    head[11] = 0x00;  // no inverted signal lines
    head[12] = 0x00;  // USB version: unused, its enable bit is clear
    head[13] = 0x00;
    head[14] = 0x80 | kManufacturerAt;
    head[15] = static_cast<std::uint8_t>(detail::PutStringDescriptor(head, kManufacturerAt, kManufacturer));
    head[16] = 0x80 | kProductAt;
    head[17] = static_cast<std::uint8_t>(detail::PutStringDescriptor(head, kProductAt, kProduct));
    head[18] = 0x80 | kSerialAt;
    head[19] = static_cast<std::uint8_t>(detail::PutStringDescriptor(head, kSerialAt, serial));
    head[20] = 0x32;  // CBUS0 function 2, CBUS1 function 3
    head[21] = 0xA8;  // CBUS2 function 8, CBUS3 function 10
    head[22] = 0x05;  // CBUS4 function 5
    head[23] = 0x00;
    // Bytes 68 and 69 stay zero: the end of the strings.
    return head;
}

// Returns the image made of head and block (bytes 70 to 127).
constexpr Image Compose(const Head& head, const Block& block) {
    Image image{};
    for (std::size_t i = 0; i < kHeadSize; ++i) image[i] = head[i];
    for (std::size_t i = 0; i < kBlockSize; ++i) image[kHeadSize + i] = block[i];
    return image;
}

// Returns the block for bytes 70 to 127: the device data and the checksum
// word of the whole image.
constexpr Block BuildBlock(const Head& head, const std::array<std::uint8_t, DeviceSettings::kDeviceDataSize>& data) {
    Block block{};
    for (std::size_t i = 0; i < data.size(); ++i) block[i] = data[i];
    const std::uint16_t checksum = Checksum(Compose(head, block));
    block[kBlockSize - 2] = static_cast<std::uint8_t>(checksum & 0xFF);
    block[kBlockSize - 1] = static_cast<std::uint8_t>(checksum >> 8);
    return block;
}

inline constexpr Head kHead = BuildHead(DeviceSettings::kExpectedSerial);
inline constexpr Block kBlock = BuildBlock(kHead, DeviceSettings::kDeviceData);

static_assert(kSerialAt + 2 + 2 * DeviceSettings::kSerialLength == kHeadSize - 2, "the strings end at byte 68");
static_assert(WordAt(Compose(kHead, kBlock), kWordCount - 1) == Checksum(Compose(kHead, kBlock)),
              "word 63 is the checksum of words 0 to 62");

}  // namespace ConfigImage
