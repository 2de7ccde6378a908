// MsgWinHandles.h - module VMsgBox: owning wrappers of the GDI objects,
// windows and window classes the message box uses (libraries and device
// contexts: base/WinHandles.h). Each is non-copyable and movable; a
// moved-from wrapper owns nothing.
#pragma once

#include <windows.h>

#include <string>

namespace VMsgBox {

// A GDI object (font, brush, bitmap) deleted with DeleteObject.
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    ~GdiObject() { Reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : object_(other.Release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept;

    HGDIOBJ Get() const { return object_; }
    HFONT Font() const { return static_cast<HFONT>(object_); }
    // Deletes the object held (if any) and holds `object` instead.
    void Reset(HGDIOBJ object = nullptr);
    // Gives the object up without deleting it; returns it.
    HGDIOBJ Release();

private:
    HGDIOBJ object_ = nullptr;
};

// Selects an object into a device context and selects the previous one back
// when it goes away. Does nothing for a null context or object.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object);
    ~SelectedObject() { Reset(); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    SelectedObject(SelectedObject&& other) noexcept : dc_(other.dc_), previous_(other.previous_) { other.dc_ = nullptr; }
    SelectedObject& operator=(SelectedObject&& other) noexcept;

private:
    void Reset();
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// A window destroyed with DestroyWindow when it still exists as this goes
// away (a window that destroyed itself meanwhile is left alone).
class OwnedWindow {
public:
    OwnedWindow() = default;
    explicit OwnedWindow(HWND window) : window_(window) {}
    ~OwnedWindow() { Reset(); }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    OwnedWindow(OwnedWindow&& other) noexcept : window_(other.window_) { other.window_ = nullptr; }
    OwnedWindow& operator=(OwnedWindow&& other) noexcept;

    HWND Get() const { return window_; }
    void Reset();

private:
    HWND window_ = nullptr;
};

// A registered window class, unregistered when this goes away. Registering
// a class that already exists leaves it registered and owns nothing.
class RegisteredClass {
public:
    RegisteredClass() = default;
    // Registers wc; Registered() tells whether this call registered it.
    explicit RegisteredClass(const WNDCLASSA& wc);
    ~RegisteredClass() { Reset(); }
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;
    RegisteredClass(RegisteredClass&& other) noexcept;
    RegisteredClass& operator=(RegisteredClass&& other) noexcept;

    bool Registered() const { return !name_.empty(); }
    void Reset();

private:
    std::string name_;
    HINSTANCE instance_ = nullptr;
};

}  // namespace VMsgBox
