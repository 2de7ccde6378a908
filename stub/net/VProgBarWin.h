// VProgBarWin.h - module VProgBar: progress of a transfer or an extraction on
// the main window's two bars, which the window hands in (AttachBars) while
// they exist. Everything runs on the GUI thread; every progress
// update lets the thread's pending messages run, so the window stays alive
// while the work runs on that same thread.
#pragma once

#include <windows.h>

#include <cstdint>

#include "net/VProgBar.h"

// Carries progress to one listener, a plain function set at creation, with
// the listener form shared by the whole launcher: mode, minimum, maximum,
// position, step and a sixth argument (a text, or a stop-flag address).
class TProgBar {
public:
    using Listener = void (*)(int32_t mode, int32_t minimum, int32_t maximum, int32_t position, int32_t step,
                              char* text);

    // A listener of nullptr makes every call a pure message dispatch.
    explicit TProgBar(Listener listener) : listener_(listener) {}
    TProgBar(const TProgBar&) = delete;
    TProgBar& operator=(const TProgBar&) = delete;

    // Lets pending messages run, calls the listener with mode 0, minimum 0,
    // the maximum, the position, step 1 and no text, and lets pending
    // messages run once more.
    void SetRange(int32_t position, int32_t maximum);

    // The same with mode 1 and all numbers 0.
    void Step();

private:
    Listener listener_;
};

namespace VProgBar {

// The bars ProgBarNotify drives from now on: the main window's progress bar
// and activity bar; nullptr for a bar that does not exist (any more). The
// window that owns them calls this when it creates and when it loses them.
void AttachBars(HWND mainBar, HWND activityBar);

// The listener of the shared progress object, also called directly: mode 0
// sets the main bar's range to 0..maximum (sent as a 16-bit value), its
// position and its step, and resets the activity bar to 0..5 at 0 with step
// 1; mode 1 steps the main bar and moves the activity bar to the next place
// of a process-wide counter (1, 2, 3, 4, 5, 0, 1, ... across all calls);
// other modes do nothing. The text is not used. A bar that does not exist
// (nullptr) is simply not changed.
void ProgBarNotify(int32_t mode, int32_t minimum, int32_t maximum, int32_t position, int32_t step, char* text);

// Creates the shared progress object (listener ProgBarNotify) unless it
// exists, and returns it; it lives until the process ends.
TProgBar* CreateGlobalProgBar();

// The shared progress object; nullptr before CreateGlobalProgBar.
TProgBar* GlobalProgBar();

}  // namespace VProgBar
