// WinHandles.h - owners for Win32 resources: each closes its resource when it
// goes away, cannot be copied and can be moved. Include after <windows.h>
// would include itself; this header includes it.
#pragma once

#include <windows.h>
// After windows.h: the CryptoAPI handle types of the owners below.
#include <wincrypt.h>

#include <string>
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

    // Closes the held resource (if any) and takes over `value`; the same
    // value again stays held, unclosed.
    void Reset(Type value = Traits::None()) {
        if (Traits::Valid(value_) && value_ != value) Traits::Close(value_);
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

// A module loaded with LoadLibrary (SystemLibrary::Load).
struct LibraryTraits {
    using Type = HMODULE;
    static bool Valid(HMODULE m) { return m != nullptr; }
    static HMODULE None() { return nullptr; }
    static void Close(HMODULE m) { FreeLibrary(m); }
};
using UniqueLibrary = Owner<LibraryTraits>;

// Memory the system allocated for the caller with LocalAlloc (security
// descriptors and SID texts of the conversion functions), given back with
// LocalFree.
struct LocalMemoryTraits {
    using Type = HLOCAL;
    static bool Valid(HLOCAL m) { return m != nullptr; }
    static HLOCAL None() { return nullptr; }
    static void Close(HLOCAL m) { LocalFree(m); }
};
using UniqueLocalMemory = Owner<LocalMemoryTraits>;

// CryptoAPI handles. Their release functions are bound from advapi32 in the
// system folder (SystemLibrary) like every CryptoAPI function the launcher
// uses; without them (never on XP SP3 and later) nothing is released.
namespace CryptoRelease {
void Context(HCRYPTPROV provider);
void Hash(HCRYPTHASH hash);
void Key(HCRYPTKEY key);
}  // namespace CryptoRelease
struct CryptProviderTraits {
    using Type = HCRYPTPROV;
    static bool Valid(HCRYPTPROV p) { return p != 0; }
    static HCRYPTPROV None() { return 0; }
    static void Close(HCRYPTPROV p) { CryptoRelease::Context(p); }
};
using UniqueCryptProvider = Owner<CryptProviderTraits>;
struct CryptHashTraits {
    using Type = HCRYPTHASH;
    static bool Valid(HCRYPTHASH h) { return h != 0; }
    static HCRYPTHASH None() { return 0; }
    static void Close(HCRYPTHASH h) { CryptoRelease::Hash(h); }
};
using UniqueCryptHash = Owner<CryptHashTraits>;
struct CryptKeyTraits {
    using Type = HCRYPTKEY;
    static bool Valid(HCRYPTKEY k) { return k != 0; }
    static HCRYPTKEY None() { return 0; }
    static void Close(HCRYPTKEY k) { CryptoRelease::Key(k); }
};
using UniqueCryptKey = Owner<CryptKeyTraits>;

// A GDI object (font, brush, bitmap, ...) deleted with DeleteObject; Type is
// its handle type (HFONT, HBRUSH, or HGDIOBJ for any).
template <class Handle>
struct GdiObjectTraits {
    using Type = Handle;
    static bool Valid(Handle h) { return h != nullptr; }
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};
using UniqueGdiObject = Owner<GdiObjectTraits<HGDIOBJ>>;
using UniqueFont = Owner<GdiObjectTraits<HFONT>>;

// Selects an object into a device context and selects the previous one back
// when it goes away. Does nothing for a null context or object.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) {
        if (dc == nullptr || object == nullptr) return;
        previous_ = SelectObject(dc, object);
        if (previous_ != nullptr && previous_ != HGDI_ERROR) dc_ = dc;
    }
    ~SelectedObject() { Reset(); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    SelectedObject(SelectedObject&& other) noexcept : dc_(other.dc_), previous_(other.previous_) {
        other.dc_ = nullptr;
    }
    SelectedObject& operator=(SelectedObject&& other) noexcept {
        if (this != &other) {
            Reset();
            dc_ = other.dc_;
            previous_ = other.previous_;
            other.dc_ = nullptr;
        }
        return *this;
    }

private:
    void Reset() {
        if (dc_ != nullptr) SelectObject(dc_, previous_);
        dc_ = nullptr;
    }
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// A window destroyed with DestroyWindow when it still exists as its owner
// lets it go (a window that destroyed itself meanwhile is left alone).
struct WindowTraits {
    using Type = HWND;
    static bool Valid(HWND w) { return w != nullptr; }
    static HWND None() { return nullptr; }
    static void Close(HWND w) {
        if (IsWindow(w)) DestroyWindow(w);
    }
};
using UniqueWindow = Owner<WindowTraits>;

// A registered window class, unregistered when this goes away. Registering
// a class that already exists leaves it registered and owns nothing.
class RegisteredClass {
public:
    RegisteredClass() = default;
    // Registers wc; Registered() tells whether this call registered it.
    explicit RegisteredClass(const WNDCLASSA& wc) {
        if (RegisterClassA(&wc)) {
            name_ = wc.lpszClassName;
            instance_ = wc.hInstance;
        }
    }
    ~RegisteredClass() { Reset(); }
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;
    RegisteredClass(RegisteredClass&& other) noexcept : name_(std::move(other.name_)), instance_(other.instance_) {
        other.name_.clear();
    }
    RegisteredClass& operator=(RegisteredClass&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::move(other.name_);
            instance_ = other.instance_;
            other.name_.clear();
        }
        return *this;
    }

    bool Registered() const { return !name_.empty(); }
    // Unregisters the class (if this registered it).
    void Reset() {
        if (!name_.empty()) UnregisterClassA(name_.c_str(), instance_);
        name_.clear();
    }

private:
    std::string name_;
    HINSTANCE instance_ = nullptr;
};

// A global atom (GlobalAddAtomA), deleted with GlobalDeleteAtom; 0 is none.
struct GlobalAtomTraits {
    using Type = ATOM;
    static bool Valid(ATOM a) { return a != 0; }
    static ATOM None() { return 0; }
    static void Close(ATOM a) { GlobalDeleteAtom(a); }
};
using UniqueGlobalAtom = Owner<GlobalAtomTraits>;

// A file this process created, deleted (its attributes cleared first) when
// this goes away. Only for names no one else can have taken: inside a
// folder this process created new (Files::CreatePrivateFolder).
struct CreatedFileTraits {
    using Type = std::string;
    static bool Valid(const std::string& path) { return !path.empty(); }
    static std::string None() { return std::string(); }
    static void Close(const std::string& path) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
};
using UniqueCreatedFile = Owner<CreatedFileTraits>;

// A folder this process created, removed when this goes away if it is empty
// by then: what anyone else put into it stays, and the folder with it.
struct CreatedFolderTraits {
    using Type = std::string;
    static bool Valid(const std::string& path) { return !path.empty(); }
    static std::string None() { return std::string(); }
    static void Close(const std::string& path) { RemoveDirectoryA(path.c_str()); }
};
using UniqueCreatedFolder = Owner<CreatedFolderTraits>;

// A critical section. The system binds it to its address once initialised,
// so unlike the owners above it can be neither copied nor moved.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Enter() { EnterCriticalSection(&section_); }
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds a critical section from construction to destruction.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~CriticalSectionLock() { section_.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& section_;
};

// BeginPaint and its EndPaint, for a WM_PAINT message. Dc() is nullptr when
// BeginPaint failed; then there is no EndPaint either.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { End(); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    PaintScope(PaintScope&& other) noexcept : window_(other.window_), paint_(other.paint_), dc_(other.dc_) {
        other.dc_ = nullptr;
    }
    PaintScope& operator=(PaintScope&& other) noexcept {
        if (this != &other) {
            End();
            window_ = other.window_;
            paint_ = other.paint_;
            dc_ = other.dc_;
            other.dc_ = nullptr;
        }
        return *this;
    }

    HDC Dc() const { return dc_; }
    const PAINTSTRUCT& Paint() const { return paint_; }

private:
    void End() {
        if (dc_ != nullptr) EndPaint(window_, &paint_);
        dc_ = nullptr;
    }
    HWND window_ = nullptr;
    PAINTSTRUCT paint_ = {};
    HDC dc_ = nullptr;
};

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
