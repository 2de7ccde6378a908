// The values this tool writes into every VX280, kept in one place.
#pragma once

#include <array>
#include <cstdint>

namespace DeviceSettings {

// Serial number every VX280 already reports. Its first 8 characters are
// compared with the device's and written back into the configuration memory.
inline constexpr char kExpectedSerial[] = "TM280001";
inline constexpr std::size_t kSerialLength = 8;
static_assert(sizeof(kExpectedSerial) == kSerialLength + 1, "the serial number has 8 characters");

// The 56 bytes of fixed device data behind the string descriptors: a marker
// the VX280 firmware looks for, a zero, the revision of this configuration
// (little-endian) and zero fill.
inline constexpr std::size_t kDeviceDataSize = 56;
inline constexpr std::array<std::uint8_t, kDeviceDataSize> kDeviceData = {
    'T',  'E',  'S', 'S', 'M', 'A', 'R', ' ', 'V', 'X', '2', '8', '0', 0x00,  // marker
    0x01, 0x00,                                                               // revision 1
};

}  // namespace DeviceSettings
