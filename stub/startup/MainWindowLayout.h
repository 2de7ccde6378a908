// MainWindowLayout.h - module StubWin, pure part: the fixed geometry of the
// launcher's main window and the texts it falls back to. Positions are
// client coordinates in pixels.
#pragma once

namespace StubWin {

constexpr int kMainWindowWidth = 492;
constexpr int kMainWindowHeight = 110;

// Where "MainIcon" is drawn (at the system icon size).
constexpr int kIconX = 18;
constexpr int kIconY = 20;

// Title when the package has no text "s0".
constexpr const char* kDefaultTitle = "Tiskel Installation Suite";

// The status line's font until a caller sets another: character height 11
// pixels (requested as -11), default weight, ANSI character set.
constexpr const char* kStatusFontFace = "Tahoma";
constexpr int kStatusFontHeight = -11;

// The timer that drives all work: timer 1 of the main window, every second.
constexpr unsigned kWorkTimerId = 1;
constexpr unsigned kWorkTimerMs = 1000;

struct ControlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct MainWindowLayout {
    ControlRect statusText;
    ControlRect mainProgressBar;
    ControlRect activityBar;
};

// The controls' places. Right to left, the status line moves right and the
// activity bar swaps to its left end; the main bar stays.
constexpr MainWindowLayout LayoutFor(bool rightToLeft) {
    MainWindowLayout layout;
    layout.statusText = {rightToLeft ? 122 : 70, 20, 340, 18};
    layout.mainProgressBar = {70, 38, 392, 13};
    layout.activityBar = {rightToLeft ? 70 : 416, 20, 46, 13};
    return layout;
}

}  // namespace StubWin
