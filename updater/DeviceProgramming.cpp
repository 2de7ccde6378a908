/*
 * Runs the programming sequence on attached device 0: open it, check its type and serial number,
 * and set eight data bits, one stop bit, no parity, no flow control and 9600 baud. It then raises
 * the latency timer, writes the composed image word by word, sets the timer back to 16 and cycles
 * the port. Each status is checked, and the first failure returns kFailed with a literal message.
 */
#include "DeviceProgramming.h"

#include <cstring>

#include "ConfigImage.h"
#include "DeviceSettings.h"

namespace DeviceProgramming {
namespace {

// The buffer sizes match what D2xx_GetDeviceInfo fills: 16 serial-number bytes and 64 description
// bytes.
struct DeviceInfo {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    char serialNumber[16] = {};
    char description[64] = {};
};

D2xxStatus ReadDeviceInfo(const TD2xxDevice& device, DeviceInfo& info) {
    return D2xx_GetDeviceInfo(device.Handle(), &info.type, &info.id, info.serialNumber, info.description, nullptr);
}

// Every message passed in is a string literal, so the pointer stays valid after Run returns.
Result Failed(const char* message) { return {Outcome::kFailed, message}; }

// Later information reads only re-check the type: the serial number was
// checked right after opening.
const char* CheckStillFT232R(const TD2xxDevice& device) {
    DeviceInfo info;
    if (ReadDeviceInfo(device, info) != kD2xxOk) return "Get device info error!";
    if (info.type != kD2xxTypeFT232R) return "Not a FT232R device!";
    return nullptr;
}

}  // namespace

Result Run(TD2xxDevice& device) {
    if (device.Open(0) != kD2xxOk) return Failed("Open device error!");

    DeviceInfo info;
    if (ReadDeviceInfo(device, info) != kD2xxOk) return Failed("Get device info error");
    if (info.type != kD2xxTypeFT232R) return Failed("Not a FT232R device!");
    // A serial number shorter than 8 characters ends in a zero within the
    // first 8 bytes and so never matches.
    if (std::memcmp(info.serialNumber, DeviceSettings::kExpectedSerial, DeviceSettings::kSerialLength) != 0) {
        return Failed("Not a VX280 device!");
    }

    const D2xxHandle handle = device.Handle();
    if (D2xx_SetDataCharacteristics(handle, 8, 0, 0) != kD2xxOk) {
        return Failed("Set data charateristics error!");
    }
    if (D2xx_SetFlowControl(handle, 0, 0x11, 0x13) != kD2xxOk) return Failed("Set flow control error!");
    if (D2xx_SetBaudRate(handle, 9600) != kD2xxOk) return Failed("Set BaudRate error!");
    std::uint8_t latency = 0;
    if (D2xx_GetLatencyTimer(handle, &latency) != kD2xxOk) return Failed("Get latency timer error!");

    if (const char* message = CheckStillFT232R(device)) return Failed(message);
    if (D2xx_SetLatencyTimer(handle, 119) != kD2xxOk) return Failed("Set LatencyTimer error!");

    const ConfigImage::Image image = ConfigImage::Compose(ConfigImage::kHead, ConfigImage::kBlock);
    // Words go in ascending order, from 0 to kWordCount minus one. A failure partway leaves the
    // earlier words already written.
    for (std::uint32_t word = 0; word < ConfigImage::kWordCount; ++word) {
        if (D2xx_WriteConfigWord(handle, word, ConfigImage::WordAt(image, word)) != kD2xxOk) {
            return Failed("Write config error!");
        }
    }

    if (const char* message = CheckStillFT232R(device)) return Failed(message);
    if (D2xx_SetLatencyTimer(handle, 16) != kD2xxOk) return Failed("Set latency timer error!");

    // A failed cycle still means the image is written; only the re-attachment did not happen.
    if (D2xx_CyclePort(handle) != kD2xxOk) return {Outcome::kReplugNeeded, nullptr};
    return {Outcome::kReattached, nullptr};
}

}  // namespace DeviceProgramming
