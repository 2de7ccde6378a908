// WinHandles.h - owners for Win32 resources: each closes its resource when it
// goes away, cannot be copied and can be moved. Include after <windows.h>
// would include itself; this header includes it.
#pragma once

#include <windows.h>

#include <utility>

namespace WinHandles {

// Shared shape of the owners below. Traits supply:
//   using Type = ...;                 the raw resource type
//   static bool Valid(Type);          true for a resource that must be closed
//   static Type None();               the "no resource" value
//   static void Close(Type);          releases a valid resource
template <class Traits>
class Owner {
public:
    using Type = typename Traits::Type;

    Owner() = default;
    // Takes over `value` (an invalid value is simply not closed later).
    explicit Owner(Type value) : value_(value) {}
    ~Owner() { Reset(); }

    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    Owner(Owner&& other) noexcept : value_(other.Release()) {}
    Owner& operator=(Owner&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    // The raw value, still owned; the "no resource" value when empty.
    Type Get() const { return value_; }
    // True when a resource is held.
    bool Valid() const { return Traits::Valid(value_); }
    explicit operator bool() const { return Valid(); }

    // Closes the held resource (if any) and takes over `value`.
    void Reset(Type value = Traits::None()) {
        if (Traits::Valid(value_)) Traits::Close(value_);
        value_ = value;
    }
    // Gives up ownership; returns the raw value (the caller closes it).
    Type Release() {
        Type v = value_;
        value_ = Traits::None();
        return v;
    }
    // For APIs that return the resource through a pointer: closes what is
    // held and returns the address of the (now empty) slot.
    Type* Receive() {
        Reset();
        return &value_;
    }

private:
    Type value_ = Traits::None();
};

// A kernel handle (file, process, thread, event, ...). Both NULL and
// INVALID_HANDLE_VALUE mean "none": the APIs disagree on which one they use
// for failure.
struct KernelHandleTraits {
    using Type = HANDLE;
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static HANDLE None() { return nullptr; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = Owner<KernelHandleTraits>;

// A search handle of FindFirstFileA (closed by FindClose, not CloseHandle).
struct FindHandleTraits {
    using Type = HANDLE;
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static HANDLE None() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
using UniqueFind = Owner<FindHandleTraits>;

// An open registry key. The predefined root keys are never closed.
struct RegistryKeyTraits {
    using Type = HKEY;
    static bool Valid(HKEY k) {
        // The predefined keys are the values 0x80000000 to 0x800000FF
        // (sign-extended on 64-bit); they are not ours to close.
        const LONG_PTR v = reinterpret_cast<LONG_PTR>(k);
        const LONG_PTR firstPredefined = static_cast<LONG>(0x80000000u);
        return v != 0 && !(v >= firstPredefined && v <= firstPredefined + 0xFF);
    }
    static HKEY None() { return nullptr; }
    static void Close(HKEY k) { RegCloseKey(k); }
};
using UniqueKey = Owner<RegistryKeyTraits>;

// A module loaded with LoadLibraryA.
struct LibraryTraits {
    using Type = HMODULE;
    static bool Valid(HMODULE m) { return m != nullptr; }
    static HMODULE None() { return nullptr; }
    static void Close(HMODULE m) { FreeLibrary(m); }
};
using UniqueLibrary = Owner<LibraryTraits>;

// A device context from GetDC, given back with ReleaseDC.
class WindowDC {
public:
    // GetDC(window); nullptr asks for the whole screen. Valid() tells success.
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    WindowDC(WindowDC&& other) noexcept : window_(other.window_), dc_(other.dc_) { other.dc_ = nullptr; }
    WindowDC& operator=(WindowDC&& other) noexcept {
        if (this != &other) {
            if (dc_ != nullptr) ReleaseDC(window_, dc_);
            window_ = other.window_;
            dc_ = other.dc_;
            other.dc_ = nullptr;
        }
        return *this;
    }

    HDC Get() const { return dc_; }
    bool Valid() const { return dc_ != nullptr; }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

}  // namespace WinHandles
