#include "support/Waits.h"

#include "support/TempFolder.h"

namespace testsupport {

namespace {

// Short enough that a test goes on soon after its condition holds, long
// enough that the waiting test does not starve the programs it watches.
const DWORD kLookEveryMs = 20;

// The shared loop: `idle` spends at most the given time between two looks.
template <class Idle>
bool Wait(const std::function<bool()>& condition, DWORD timeoutMs, Idle idle) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        const DWORD waited = GetTickCount() - start;
        if (waited >= timeoutMs) return condition();
        idle(timeoutMs - waited < kLookEveryMs ? timeoutMs - waited : kLookEveryMs);
    }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return Wait(condition, timeoutMs, [](DWORD ms) { Sleep(ms); });
}

bool WaitUntilPumping(const std::function<bool()>& condition, DWORD timeoutMs) {
    return Wait(condition, timeoutMs, [](DWORD ms) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    });
}

bool WaitUntilGone(const std::string& path, DWORD timeoutMs) {
    return WaitUntil([&path] { return !PathExists(path); }, timeoutMs);
}

bool WaitUntilThere(const std::string& path, DWORD timeoutMs) {
    return WaitUntil([&path] { return PathExists(path); }, timeoutMs);
}

}  // namespace testsupport
