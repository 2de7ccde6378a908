/*
 * Move-only owners of GDI objects, selections, windows and window classes. Each Reset frees what
 * is held and then holds nothing, each move takes the source's handle and empties the source, and
 * the destructors call Reset, so every resource is freed exactly once.
 */
#include "msgbox/MsgWinHandles.h"

#include <utility>

namespace VMsgBox {

GdiObject& GdiObject::operator=(GdiObject&& other) noexcept {
    // Release empties the source before Reset frees this object's old handle.
    if (this != &other) Reset(other.Release());
    return *this;
}

void GdiObject::Reset(HGDIOBJ object) {
    // Resetting to the object already held keeps it instead of deleting it.
    if (object_ && object_ != object) DeleteObject(object_);
    object_ = object;
}

HGDIOBJ GdiObject::Release() {
    HGDIOBJ object = object_;
    object_ = nullptr;
    return object;
}

SelectedObject::SelectedObject(HDC dc, HGDIOBJ object) {
    if (!dc || !object) return;
    previous_ = SelectObject(dc, object);
    // dc_ is set only after a successful selection, so Reset restores only what was really
    // swapped.
    if (previous_ && previous_ != HGDI_ERROR) dc_ = dc;
}

SelectedObject& SelectedObject::operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
        Reset();
        dc_ = other.dc_;
        previous_ = other.previous_;
        other.dc_ = nullptr;
    }
    return *this;
}

void SelectedObject::Reset() {
    if (dc_) SelectObject(dc_, previous_);
    dc_ = nullptr;
}

OwnedWindow& OwnedWindow::operator=(OwnedWindow&& other) noexcept {
    if (this != &other) {
        Reset();
        window_ = other.window_;
        other.window_ = nullptr;
    }
    return *this;
}

void OwnedWindow::Reset() {
    // IsWindow skips a window that was destroyed elsewhere.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

RegisteredClass::RegisteredClass(const WNDCLASSA& wc) {
    // When registration fails, including for a class that already exists, name_ stays empty and
    // Reset unregisters nothing.
    if (RegisterClassA(&wc)) {
        name_ = wc.lpszClassName;
        instance_ = wc.hInstance;
    }
}

RegisteredClass::RegisteredClass(RegisteredClass&& other) noexcept
    : name_(std::move(other.name_)), instance_(other.instance_) {
    // An emptied name keeps the source from unregistering the class.
    other.name_.clear();
}

RegisteredClass& RegisteredClass::operator=(RegisteredClass&& other) noexcept {
    if (this != &other) {
        Reset();
        name_ = std::move(other.name_);
        instance_ = other.instance_;
        other.name_.clear();
    }
    return *this;
}

void RegisteredClass::Reset() {
    if (!name_.empty()) UnregisterClassA(name_.c_str(), instance_);
    name_.clear();
}

}  // namespace VMsgBox
