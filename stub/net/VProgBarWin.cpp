#include "net/VProgBarWin.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "base/Utils.h"

void TProgBar::SetRange(int32_t position, int32_t maximum) {
    Utils::YieldX(0);
    if (listener_) listener_(0, 0, maximum, position, 1, nullptr);
    Utils::YieldX(0);
}

void TProgBar::Step() {
    Utils::YieldX(0);
    if (listener_) listener_(1, 0, 0, 0, 0, nullptr);
    Utils::YieldX(0);
}

namespace VProgBar {

namespace {

int g_activityCounter = 0;
HWND g_mainBar = nullptr;
HWND g_activityBar = nullptr;
std::unique_ptr<TProgBar> globalProgBar;  // lives until the process ends

void Send(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (bar != nullptr) SendMessageA(bar, message, wParam, lParam);
}

}  // namespace

void AttachBars(HWND main, HWND activity) {
    g_mainBar = main;
    g_activityBar = activity;
}

void ProgBarNotify(int32_t mode, int32_t /*minimum*/, int32_t maximum, int32_t position, int32_t step, char* /*text*/) {
    const BarUpdate update = PlanBarUpdate(mode, maximum, position, step, g_activityCounter);
    HWND main = g_mainBar;
    HWND activity = g_activityBar;
    switch (update.kind) {
        case BarUpdate::Kind::kSetRange:
            Send(main, PBM_SETRANGE, 0, MAKELPARAM(0, update.mainMaximum));
            Send(main, PBM_SETPOS, static_cast<WPARAM>(update.mainPosition), 0);
            Send(main, PBM_SETSTEP, static_cast<WPARAM>(update.mainStep), 0);
            Send(activity, PBM_SETRANGE, 0, MAKELPARAM(0, kActivityMaximum));
            Send(activity, PBM_SETPOS, 0, 0);
            Send(activity, PBM_SETSTEP, 1, 0);
            break;
        case BarUpdate::Kind::kStep:
            Send(main, PBM_STEPIT, 0, 0);
            Send(activity, PBM_SETPOS, static_cast<WPARAM>(update.activityPosition), 0);
            break;
        case BarUpdate::Kind::kNone:
            break;
    }
}

TProgBar* CreateGlobalProgBar() {
    if (!globalProgBar) globalProgBar.reset(new TProgBar(ProgBarNotify));
    return globalProgBar.get();
}

TProgBar* GlobalProgBar() { return globalProgBar.get(); }

}  // namespace VProgBar
