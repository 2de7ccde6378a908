#include "support/Waits.h"

#include "support/TempFolder.h"

namespace testsupport {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return condition();
        Sleep(20);
    }
}

bool WaitUntilGone(const std::string& path, DWORD timeoutMs) {
    return WaitUntil([&path] { return !PathExists(path); }, timeoutMs);
}

}  // namespace testsupport
