// A stand-in for FTDI's D2XX library ("FTD2XX.dll") for the tests of Tessmar
// Update: one simulated FT232R with a 64-word configuration memory, played as
// a scenario file says (see SimScenario.h). Placed next to the program, it is
// loaded instead of a real driver. Every call is appended to the log as
//   <ordinal>:<arguments>=<status>
// with "dev" for the handle of the open device ("closed" once closed, "bad"
// for any other value), "&" and "null" for pointers and decimal numbers.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SimScenario.h"

namespace {

using Handle = void*;
using Status = std::uint32_t;

constexpr Status kOk = 0;
constexpr Status kInvalidHandle = 1;
constexpr Status kDeviceNotFound = 2;
constexpr Status kDeviceNotOpened = 3;
constexpr Status kIoError = 4;
constexpr Status kInvalidParameter = 6;

constexpr int kWords = 64;
constexpr std::uint32_t kDeviceId = 0x04036001;

struct Device {
    bool open = false;
    std::uint16_t memory[kWords];
    std::uint8_t latency = 16;
    size_t infoCalls = 0;
};

struct Simulation {
    SimScenario scenario;
    std::map<int, int> calls;  // ordinal -> calls so far
    Device device;
};

std::string ReadWholeFile(const std::string& path) {
    std::string data;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) data.append(buffer, n);
        std::fclose(file);
    }
    return data;
}

void AppendLine(const std::string& path, const std::string& line) {
    if (path.empty()) return;
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

Simulation Load() {
    Simulation sim;
    for (std::uint16_t& word : sim.device.memory) word = 0xFFFF;  // an erased memory
    char path[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("FTD2XX_SIM_SCENARIO", path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) {
        sim.scenario.attached = false;
        return sim;
    }
    const std::string error = ParseSimScenario(ReadWholeFile(path), &sim.scenario);
    if (sim.scenario.logPath.empty()) sim.scenario.logPath = std::string(path) + ".log";
    if (sim.scenario.memoryPath.empty()) sim.scenario.memoryPath = std::string(path) + ".mem";
    if (!error.empty()) {
        // A broken scenario must not pass for a device without faults.
        AppendLine(sim.scenario.logPath, "scenario error: " + error);
        sim.scenario.attached = false;
    }
    return sim;
}

Simulation& Sim() {
    static Simulation sim = Load();
    return sim;
}

std::string HandleText(Handle handle) {
    if (handle != &Sim().device) return "bad";
    return Sim().device.open ? "dev" : "closed";
}

std::string PointerText(const void* pointer) { return pointer ? "&" : "null"; }

bool IsOpenDevice(Handle handle) { return handle == &Sim().device && Sim().device.open; }

// Counts this call of ordinal; returns the status the scenario makes it fail
// with, or kOk.
Status InjectedFailure(int ordinal) {
    const int occurrence = ++Sim().calls[ordinal];
    for (const SimFailure& failure : Sim().scenario.failures) {
        if (failure.ordinal == ordinal && failure.occurrence == occurrence) return failure.status;
    }
    return kOk;
}

Status Logged(int ordinal, const std::string& arguments, Status status) {
    AppendLine(Sim().scenario.logPath, std::to_string(ordinal) + ":" + arguments + "=" + std::to_string(status));
    return status;
}

void WriteMemoryFile() {
    const std::string& path = Sim().scenario.memoryPath;
    if (path.empty()) return;
    unsigned char bytes[kWords * 2];
    for (int i = 0; i < kWords; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(Sim().device.memory[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(Sim().device.memory[i] >> 8);
    }
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, sizeof(bytes), file);
        std::fclose(file);
    }
}

// The checks every call on an open device starts with: the injected
// failure, then the handle. Returns kOk when the call may go on.
Status Precheck(int ordinal, Handle handle) {
    const Status injected = InjectedFailure(ordinal);
    if (injected != kOk) return injected;
    return IsOpenDevice(handle) ? kOk : kInvalidHandle;
}

}  // namespace

extern "C" {

Status WINAPI Sim_Open(int deviceIndex, Handle* handle) {
    const std::string args = std::to_string(deviceIndex) + "," + PointerText(handle);
    Status status = InjectedFailure(1);
    if (status == kOk) {
        if (handle == nullptr) {
            status = kInvalidParameter;
        } else if (!Sim().scenario.attached || deviceIndex != 0) {
            status = kDeviceNotFound;
        } else if (Sim().device.open) {
            status = kDeviceNotOpened;  // a device is opened by one handle at a time
        } else {
            Sim().device.open = true;
            *handle = &Sim().device;
        }
    }
    return Logged(1, args, status);
}

Status WINAPI Sim_Close(Handle handle) {
    const std::string args = HandleText(handle);
    const Status status = Precheck(2, handle);
    if (status == kOk) {
        WriteMemoryFile();
        Sim().device.open = false;
    }
    return Logged(2, args, status);
}

Status WINAPI Sim_SetBaudRate(Handle handle, std::uint32_t baudRate) {
    const std::string args = HandleText(handle) + "," + std::to_string(baudRate);
    return Logged(7, args, Precheck(7, handle));
}

Status WINAPI Sim_SetDataCharacteristics(Handle handle, std::uint8_t wordLength, std::uint8_t stopBits,
                                         std::uint8_t parity) {
    const std::string args = HandleText(handle) + "," + std::to_string(wordLength) + "," + std::to_string(stopBits) +
                             "," + std::to_string(parity);
    return Logged(8, args, Precheck(8, handle));
}

Status WINAPI Sim_SetFlowControl(Handle handle, std::uint16_t flowControl, std::uint8_t xon, std::uint8_t xoff) {
    const std::string args =
        HandleText(handle) + "," + std::to_string(flowControl) + "," + std::to_string(xon) + "," + std::to_string(xoff);
    return Logged(9, args, Precheck(9, handle));
}

Status WINAPI Sim_SetLatencyTimer(Handle handle, std::uint8_t milliseconds) {
    const std::string args = HandleText(handle) + "," + std::to_string(milliseconds);
    const Status status = Precheck(29, handle);
    if (status == kOk) Sim().device.latency = milliseconds;
    return Logged(29, args, status);
}

Status WINAPI Sim_GetLatencyTimer(Handle handle, std::uint8_t* milliseconds) {
    const std::string args = HandleText(handle) + "," + PointerText(milliseconds);
    Status status = Precheck(30, handle);
    if (status == kOk && milliseconds == nullptr) status = kInvalidParameter;
    if (status == kOk) *milliseconds = Sim().device.latency;
    return Logged(30, args, status);
}

Status WINAPI Sim_WriteConfigWord(Handle handle, std::uint32_t wordOffset, std::uint16_t value) {
    const std::string args = HandleText(handle) + "," + std::to_string(wordOffset) + "," + std::to_string(value);
    Status status = Precheck(36, handle);
    if (status == kOk && wordOffset >= kWords) status = kInvalidParameter;
    if (status == kOk) Sim().device.memory[wordOffset] = value;
    return Logged(36, args, status);
}

Status WINAPI Sim_GetDeviceInfo(Handle handle, std::uint32_t* type, std::uint32_t* id, char* serialNumber,
                                char* description, void* reserved) {
    const std::string args = HandleText(handle) + "," + PointerText(type) + "," + PointerText(id) + "," +
                             PointerText(serialNumber) + "," + PointerText(description) + "," + PointerText(reserved);
    Status status = Precheck(61, handle);
    if (status == kOk && (!type || !id || !serialNumber || !description)) status = kInvalidParameter;
    if (status == kOk) {
        Device& device = Sim().device;
        const std::vector<std::uint32_t>& types = Sim().scenario.types;
        *type = types[device.infoCalls < types.size() ? device.infoCalls : types.size() - 1];
        ++device.infoCalls;
        *id = kDeviceId;
        // The library fills the whole buffers: 16 bytes of serial number and 64
        // of description, zero-terminated.
        std::memset(serialNumber, 0, 16);
        std::strncpy(serialNumber, Sim().scenario.serial.c_str(), 15);
        std::memset(description, 0, 64);
        std::strncpy(description, "VX280 USB <-> Serial", 63);
    }
    return Logged(61, args, status);
}

Status WINAPI Sim_CyclePort(Handle handle) {
    const std::string args = HandleText(handle);
    Status status = Precheck(69, handle);
    if (status == kOk && Sim().scenario.reattachFails) status = kIoError;
    return Logged(69, args, status);
}

}  // extern "C"
