/*
 * Owns one D2XX device handle and moves it without copying. Open, the destructor and
 * move-assignment all close any held device first, so a handle is never dropped while still open.
 */
#include "D2xxDevice.h"

#include <utility>

TD2xxDevice::~TD2xxDevice() { Close(); }

TD2xxDevice::TD2xxDevice(TD2xxDevice&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

TD2xxDevice& TD2xxDevice::operator=(TD2xxDevice&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

D2xxStatus TD2xxDevice::Open(int deviceIndex) {
    Close();
    D2xxHandle handle = nullptr;
    const D2xxStatus status = D2xx_Open(deviceIndex, &handle);
    // The handle is kept only on success, so a failed Open leaves IsOpen false.
    if (status == kD2xxOk) handle_ = handle;
    return status;
}

void TD2xxDevice::Close() {
    if (handle_ == nullptr) return;
    D2xx_Close(handle_);
    handle_ = nullptr;
}
