/*
 * Binds the three control messages to the shared agent state. Shut-down and listener messages go
 * through ShutDownMsg and LocalMsg. Agent commands run AgentMsgCommand over a store backed by the
 * INI files. After every agent command the flag overrides are published, whether or not the
 * command changed them.
 */
#include "agent/control/AgentCommandsWin.h"

#include <windows.h>

#include <string>

#include "agent/control/AgentCommands.h"
#include "agent/core/AgentStateWin.h"
#include "base/UtilsIni.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorKeysWin.h"

namespace StubAU {

namespace {

// The commands' view of the descriptor files: the INI files themselves,
// opened anew at every read and write.
class IniDescriptorStore : public DescriptorStore {
public:
    int64_t ReadInteger(AUFiles::Key key) override { return AUFiles::ReadInteger(key); }
    void WriteEntries(AUFiles::Key key, const std::vector<std::pair<std::string, std::string>>& entries) override {
        const std::string file = AUFiles::FileOf(key);
        const std::string section = AUFiles::KeySpecOf(key).section;
        // Each entry gets its own write call. The section comes from the key's spec, while the
        // entry names come from the list, so a companion entry lands beside the key.
        for (const auto& entry : entries) Utils::WriteIniString(file, section, entry.first, entry.second);
    }
};

}  // namespace

void HandleShutDownMsg(uintptr_t wParam, intptr_t) {
    // wParam is read as a signed intptr_t before it is widened, so an all-ones wParam arrives as
    // -1 rather than as a huge count.
    ShutDownMsg(Agent(), static_cast<int64_t>(static_cast<intptr_t>(wParam)));
}

void HandleLocalMsg(uintptr_t wParam, intptr_t lParam) {
    const bool isWindow = IsWindow(reinterpret_cast<HWND>(wParam)) != FALSE;
    // Only the low 32 bits of lParam are used as the message number, both for the check and in the
    // log line.
    if (!LocalMsg(Agent(), static_cast<uint64_t>(wParam), static_cast<uint32_t>(lParam), isWindow)) {
        VDebug::WriteLog("wm_LocalMsg refused (no window, the broadcast handle, or a system message): window " +
                         std::to_string(wParam) + ", message " + std::to_string(static_cast<uint32_t>(lParam)));
        return;
    }
    // Both events are sent only after LocalMsg accepted the listener, so a refused request
    // notifies nobody.
    NotifyListener(kEventMainWindow, static_cast<int64_t>(reinterpret_cast<intptr_t>(AgentMainWindow())));
    NotifyListener(kEventCommandNumber, kAgentMsgNumber);
}

intptr_t HandleAgentMsg(uintptr_t wParam, intptr_t lParam) {
    // The store holds no state, so a fresh one for each message reads and writes the files
    // directly.
    IniDescriptorStore store;
    const int32_t result = AgentMsgCommand(Agent(), store, static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam));
    PublishFlagOverrides();
    return result;
}

}  // namespace StubAU
