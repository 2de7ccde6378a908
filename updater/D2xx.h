// The ten functions of FTDI's D2XX driver library ("FTD2XX.dll") that this
// tool calls. They are bound by ordinal through the import library built from
// FTD2XX.def, so these names are ours and never reach the executable. Every
// function returns a status: 0 is success, anything else a failure.
#pragma once

#include <windows.h>

#include <cstdint>

using D2xxHandle = void*;
using D2xxStatus = std::uint32_t;

inline constexpr D2xxStatus kD2xxOk = 0;
// The device type the information call reports for an FT232R.
inline constexpr std::uint32_t kD2xxTypeFT232R = 5;

extern "C" {

// 1: opens attached device number deviceIndex and stores its handle.
__declspec(dllimport) D2xxStatus WINAPI D2xx_Open(int deviceIndex, D2xxHandle* handle);
// 2: closes the device.
__declspec(dllimport) D2xxStatus WINAPI D2xx_Close(D2xxHandle handle);
// 7: sets the baud rate.
__declspec(dllimport) D2xxStatus WINAPI D2xx_SetBaudRate(D2xxHandle handle, std::uint32_t baudRate);
// 8: sets data bits, stop bits (0: one) and parity (0: none).
__declspec(dllimport) D2xxStatus WINAPI
    D2xx_SetDataCharacteristics(D2xxHandle handle, std::uint8_t wordLength, std::uint8_t stopBits, std::uint8_t parity);
// 9: sets flow control (0: none) and the XON and XOFF characters.
__declspec(dllimport) D2xxStatus WINAPI
    D2xx_SetFlowControl(D2xxHandle handle, std::uint16_t flowControl, std::uint8_t xon, std::uint8_t xoff);
// 29: sets the latency timer in milliseconds.
__declspec(dllimport) D2xxStatus WINAPI D2xx_SetLatencyTimer(D2xxHandle handle, std::uint8_t milliseconds);
// 30: reads the latency timer into *milliseconds.
__declspec(dllimport) D2xxStatus WINAPI D2xx_GetLatencyTimer(D2xxHandle handle, std::uint8_t* milliseconds);
// 36: writes word wordOffset (0 to 63) of the configuration memory.
__declspec(dllimport) D2xxStatus WINAPI
    D2xx_WriteConfigWord(D2xxHandle handle, std::uint32_t wordOffset, std::uint16_t value);
// 61: fills the device type, the device identifier, the serial number (16
// bytes) and the description (64 bytes); reserved must be null.
__declspec(dllimport) D2xxStatus WINAPI D2xx_GetDeviceInfo(D2xxHandle handle, std::uint32_t* type, std::uint32_t* id,
                                                           char* serialNumber, char* description, void* reserved);
// 69: makes the device re-attach to the bus with its new configuration.
__declspec(dllimport) D2xxStatus WINAPI D2xx_CyclePort(D2xxHandle handle);

}  // extern "C"
