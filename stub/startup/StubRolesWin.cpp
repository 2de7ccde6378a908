/*
 * Works out which role this start of the launcher plays and runs it. OwnRoleFacts gathers the
 * facts from the loaded own package, the command line and the executable's file name. DoRunStubWin
 * sets MainWindowClass from them, checks which top-level windows already exist, and dispatches on
 * ChooseRole. A transient copy is detected only by a window of its class, never by process lookup.
 * The spanned-media role copies the executable into the setup folder and starts that copy hidden.
 */
#include "startup/StubRolesWin.h"

#include <windows.h>

#include "agent/control/TransientCopyWin.h"
#include "agent/core/AgentStateWin.h"
#include "base/FilesWin.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "base/WriteLog.h"
#include "package/TGFileInfo.h"
#include "process/StartProgram.h"
#include "setup/SetupFolderWin.h"
#include "startup/MainWindow.h"
#include "startup/SpanRelaunch.h"
#include "startup/StubState.h"

namespace StubWin {

// Reads OwnPackageInfo on every call, so the facts reflect whatever package is loaded at that
// moment. Before LoadOwnPackageInfo, or after FreeOwnPackageInfo, they come from an empty package.
RoleFacts OwnRoleFacts() {
    const TGFileInfo& package = Stub::OwnPackageInfo();
    RoleFacts facts;
    facts.autoUpdateProg = Stub::ThisIs_AutoUpdateProg;
    facts.spannedMedia = package.SpannedMedia();
    facts.spanLevel = SpanLevelIn(Utils::GetCommandTail());
    facts.ownName = Utils::ExtractFileName(Utils::GetExePath());
    facts.agentName = package.AgentName();
    return facts;
}

bool TopLevelWindowExists(const std::string& className) {
    return !className.empty() && FindWindowA(className.c_str(), nullptr) != nullptr;
}

bool X_ExeIsRunning() { return TopLevelWindowExists(TransientWindowClassFor(Stub::OwnPackageInfo().AgentName())); }

bool ThisIs_Plain_AutoUpdate_Exe() { return IsPlainAgent(OwnRoleFacts()); }

bool ThisIs_X_AutoUpdate_Exe() { return IsTransientAgent(OwnRoleFacts()); }

void DoRunStubWin() {
    VDebug::WriteLog("DoRunStubWin() --- Start");
    const RoleFacts facts = OwnRoleFacts();
    // Must be set before the existence test below, because that test searches for exactly this
    // class.
    MainWindowClass = MainWindowClassFor(facts.autoUpdateProg, Utils::GetExePath());
    // Sampled once, before any role can start a copy, so CreateAndRun_X_Exe and HandleParamOK both
    // see whether a copy existed before this start.
    const bool copyWasRunning = X_ExeIsRunning();
    const bool plainAgent = IsPlainAgent(facts);
    VDebug::WriteLog("X_ExeIsRunning=" + Utils::BoolText(copyWasRunning));
    VDebug::WriteLog("ThisIs_Plain_AutoUpdate_Exe=" + Utils::BoolText(plainAgent));
    VDebug::WriteLog("ThisIs_X_AutoUpdate_Exe=" + Utils::BoolText(IsTransientAgent(facts)));

    // When a window of this class already exists, no role runs; only the plain agent's request
    // forwarding after the switch still happens.
    if (!TopLevelWindowExists(MainWindowClass)) {
        switch (ChooseRole(facts)) {
            case Role::InstalledAgent:
                StubAU::CreateAndRun_X_Exe(facts.autoUpdateProg, copyWasRunning, facts.agentName);
                break;
            case Role::TransientAgent:
                VDebug::WriteLog("CheckTestMode");
                StubAU::CheckTestMode(true);
                VDebug::WriteLog("WinMain");
                WinMain();
                VDebug::WriteLog("DeleteMySelf");
                // Runs only after WinMain's message loop has returned. The argument here is false,
                // while the setup launcher passes true.
                Files::StartSelfDelete(false);
                break;
            case Role::SpannedMediaStart:
                SpannedMediaRelaunch();
                break;
            case Role::SetupLauncher:
                WinMain();
                // Whether the launcher removes itself depends only on the span level taken from
                // the command line.
                if (DeletesItselfAndFolder(facts.spanLevel)) Files::StartSelfDelete(true);
                break;
        }
    }
    // The copy registers its class from its own name, "X_" + this one's.
    if (plainAgent) StubAU::HandleParamOK(copyWasRunning, TransientWindowClassFor(facts.ownName));
    VDebug::WriteLog("DoRunStubWin() --- End");
}

bool SpannedMediaRelaunch() {
    const std::string ownPath = Utils::GetExePath();
    const std::string folder = StubSetup::GetSetupFolder();
    // With no executable path or no setup folder, nothing is copied and nothing is started.
    if (ownPath.empty() || folder.empty()) return false;
    const std::string copy = folder + "\\" + RelaunchCopyName(Utils::ExtractFileName(ownPath));
    // CopyFileA is called with fail-if-exists, so an existing target makes this return false and
    // nothing is started.
    if (!CopyFileKeepingDate(ownPath, copy)) return false;
    return StartHidden(copy, RelaunchParameters(Utils::GetCommandTail(), ownPath));
}

bool CopyFileKeepingDate(const std::string& from, const std::string& to) {
    // The SETUP folder is new: a file already there was not put there by
    // this launcher, and is never the one started.
    if (!CopyFileA(from.c_str(), to.c_str(), TRUE)) return false;
    WinHandles::UniqueHandle source(CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    FILETIME written = {};
    // A source time that cannot be read still counts as success: the copy exists and keeps the
    // time the system gave it.
    if (!source || !GetFileTime(source.Get(), nullptr, nullptr, &written)) return true;
    WinHandles::UniqueHandle target(
        CreateFileA(to.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // The null creation and access times are left unchanged; a failed SetFileTime is ignored.
    if (target) SetFileTime(target.Get(), nullptr, nullptr, &written);
    return true;
}

bool StartHidden(const std::string& program, const std::string& parameters) {
    // The program path is passed separately as well as quoted inside the full command line.
    return Process::StartProgramDetached(program, QuotedCommandLine(program, parameters), SW_HIDE);
}

}  // namespace StubWin
