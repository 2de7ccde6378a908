// One open device of the D2XX library.
#pragma once

#include "D2xx.h"

// Owns the handle of an opened device and closes it when it goes away.
class TD2xxDevice {
public:
    TD2xxDevice() = default;
    ~TD2xxDevice();
    TD2xxDevice(const TD2xxDevice&) = delete;
    TD2xxDevice& operator=(const TD2xxDevice&) = delete;
    TD2xxDevice(TD2xxDevice&& other) noexcept;
    TD2xxDevice& operator=(TD2xxDevice&& other) noexcept;

    // Opens attached device number deviceIndex (closing one opened before).
    // Returns the library's status; on failure no device is open.
    D2xxStatus Open(int deviceIndex);

    // Closes the device when one is open; the library's status is not
    // examined, the handle is given up in any case.
    void Close();

    bool IsOpen() const { return handle_ != nullptr; }
    // The open device's handle; null when none is open.
    D2xxHandle Handle() const { return handle_; }

private:
    D2xxHandle handle_ = nullptr;
};
