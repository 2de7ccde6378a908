// OwnedFont.h - module StubWin: a GDI font deleted when its owner goes away.
// Non-copyable, movable; a moved-from owner holds nothing.
#pragma once

#include <windows.h>

namespace StubWin {

class OwnedFont {
public:
    OwnedFont() = default;
    // Takes over `font` (nullptr: holds nothing).
    explicit OwnedFont(HFONT font) : font_(font) {}
    ~OwnedFont() { Reset(); }
    OwnedFont(const OwnedFont&) = delete;
    OwnedFont& operator=(const OwnedFont&) = delete;
    OwnedFont(OwnedFont&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
    OwnedFont& operator=(OwnedFont&& other) noexcept {
        if (this != &other) {
            Reset(other.font_);
            other.font_ = nullptr;
        }
        return *this;
    }

    // The font, still owned; nullptr when none is held.
    HFONT Get() const { return font_; }
    // Deletes the font held (if any) and holds `font` instead.
    void Reset(HFONT font = nullptr) {
        if (font_ != nullptr && font_ != font) DeleteObject(font_);
        font_ = font;
    }

private:
    HFONT font_ = nullptr;
};

}  // namespace StubWin
