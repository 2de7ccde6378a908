/*
 * Runs the installed agent's side of the transient-copy scheme and the copy's own start.
 * CreateAndRun_X_Exe copies the executable to the X_ path and starts it hidden with the forwarded
 * switches. HandleParamOK then finds the copy's main window and posts the command-line requests to
 * it as the three control messages. StartTransientRun is the copy's start step, taking its delay
 * and override list from its own command tail. Every wait is built from short Delay steps rather
 * than one blocking sleep.
 */
#include "agent/control/TransientCopyWin.h"

#include <windows.h>

#include <cstdint>

#include "agent/control/TransientCopy.h"
#include "agent/core/AgentStateWin.h"
#include "base/FilesWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "process/ProcessViewerWin.h"
#include "process/StartProgram.h"

namespace StubAU {

namespace {

// The message numbers of the control messages (startup/ControlMessages.h,
// a contract with programs outside the launcher).
constexpr UINT kShutDownMsg = 1123;
constexpr UINT kLocalMsg = 1124;
constexpr UINT kAgentMsg = 1125;

// How long the installed agent waits for its copy to run, testing every
// kCopyPollMs.
constexpr int kCopyStartWaitMs = 3000;
// The poll step also sets how often the waits test: 3000 ms allows 15 tests and 15000 ms allows
// 75.
constexpr int kCopyPollMs = 200;
// How long it waits for the copy's main window before forwarding requests.
constexpr int kCopyWindowWaitMs = 15000;

std::string CopyPath() {
    // The copy's path follows the running executable's own folder and file name, so a renamed
    // agent gets a matching X_ name.
    return TransientCopyPath(Utils::GetExeFolder(true), Utils::ExtractFileName(Utils::GetExePath()));
}

// The value of a switch that is handed on to the copy, or the empty text
// (logged) when it could add switches of its own.
std::string ForwardedValue(const std::string& name) {
    const std::string value = Utils::GetSwitchValue(name, "");
    if (ForwardableValue(value)) return value;
    // The dropped value is logged directly after the switch name, for example "Ignored /DELAY=5
    // x".
    VDebug::WriteLog("Ignored " + name + value);
    return std::string();
}

// Waits with messages flowing until ready() holds or boundMs passed.
template <typename Ready>
bool WaitUntil(Ready ready, int boundMs) {
    // waited counts steps rather than measured time, so the bound is approximate; the first test
    // comes after one step.
    for (int waited = 0; waited < boundMs; waited += kCopyPollMs) {
        Utils::Delay(0, kCopyPollMs);
        if (ready()) return true;
    }
    return false;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The target is traced even when it is null, so a missing copy window still leaves a trace
    // line, while the post itself is skipped.
    Utils::TraceLine(ProcessViewer::WindowTraceLine(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window))));
    if (window != nullptr) PostMessageA(window, message, wParam, lParam);
}

}  // namespace

std::string CopyNotStartedLine(const std::string& copy) {
    return "The copy " + copy + " could not be written and is not this agent: nothing started";
}

void CreateAndRun_X_Exe(bool autoUpdateProg, bool copyRunning, const std::string& agentName) {
    VDebug::WriteLog("CreateAndRun_X_Exe() --- Start");
    const std::string zz = Utils::GetSwitchValue("/_ZZ=", "");
    VDebug::Trace() << GetCurrentProcessId() << " CreateAndRun_X_Exe-1 " << zz << VDebug::endl;
    const std::string ownName = Utils::ExtractFileName(Utils::GetExePath());
    // All three must hold: this is the agent's package, the running file carries the agent's name
    // (trimmed, any letter case), and either no copy runs or "/_ZZ=99", as ReStartCommandLine
    // passes, demands a new one.
    if (autoUpdateProg && (!copyRunning || zz == "99") && Utils::SameTextTrim(ownName, agentName)) {
        VDebug::Trace() << GetCurrentProcessId() << " CreateAndRun_X_Exe-2" << VDebug::endl;
        const int64_t waitSeconds = Utils::GetSwitchInt("/WAIT=", 0);
        VDebug::WriteLog("Wait " + std::to_string(waitSeconds) + " SEC");
        // The wait is made second by second through Delay, so "/WAIT=10" waits about ten seconds
        // and zero or a negative value waits not at all.
        for (int64_t i = 0; i < waitSeconds; ++i) Utils::Delay(0, 1000);

        const std::string copy = CopyPath();
        bool startable = true;
        // With FALSE, CopyFileA overwrites an existing copy; it fails while that file is in use.
        if (!CopyFileA(Utils::GetExePath().c_str(), copy.c_str(), FALSE)) {
            VDebug::WriteLog("Cannot create " + copy + ": " + Utils::GetLastErrorText());
            // In use (by the agent of another session, say): the file there
            // may be an older agent, which must not run in place of this one.
            startable = Files::SameContents(Utils::GetExePath(), copy);
        }
        VDebug::WriteLog("Create X_ File ");
        // Both values are read and checked even when nothing is started, so a rejected value is
        // logged in either case.
        const std::string parameters =
            TransientCopyParameters(ForwardedValue("/TRANSIENT="), ForwardedValue("/DELAY="));
        if (!startable) {
            VDebug::WriteLog(CopyNotStartedLine(copy));
        } else {
            VDebug::WriteLog("WinExec: " + copy + parameters);
            if (!Process::StartProgramDetached(copy, "\"" + copy + "\"" + parameters, SW_HIDE)) {
                VDebug::WriteLog("Cannot start " + copy + ": " + Utils::GetLastErrorText());
            } else if (!Utils::Trim(Utils::GetCommandTail()).empty()) {
                WaitUntil([&] { return ProcessViewer::IsProgramRunning(copy); }, kCopyStartWaitMs);
            }
        }
    }
    VDebug::WriteLog("CreateAndRun_X_Exe() --- End");
}

bool HandleParamOK(bool wasRunning, const std::string& copyWindowClass) {
    VDebug::WriteLog("HandleParamOK() --- Start");
    const std::string copy = CopyPath();
    const bool copyExists = Files::FileExists(copy);
    const int64_t stop = Utils::GetSwitchInt("/STOP=", -1);
    const std::string listener = Utils::GetSwitchValue("/WM_MSG=", "");
    const int64_t test = Utils::GetSwitchInt("/TEST=", -1);
    // The -1 defaults mark "/STOP=" and "/TEST=" as absent, so a value of 0 still counts as a
    // request.
    const bool anyRequest = stop >= 0 || !listener.empty() || test >= 0;

    bool posted = false;
    HWND copyMain = nullptr;
    const auto copyWindow = [&] {
        copyMain = ProcessViewer::FindProgramWindowOfClass(copy, true, copyWindowClass);
        return copyMain != nullptr;
    };
    // The window is looked up once at once and polled only if that fails; if it never appears,
    // copyMain stays null and Post traces without sending.
    if (copyExists && anyRequest && !copyWindow() && !WaitUntil(copyWindow, kCopyWindowWaitMs)) {
        VDebug::WriteLog("No window of " + copy);
    }
    if (copyExists && stop >= 0) {
        VDebug::WriteLog("PostProcessMessage(wm_ShutDown) to: " + copy);
        // The stop count travels through intptr_t, so HandleShutDownMsg reads wParam back as the
        // same signed number.
        Post(copyMain, kShutDownMsg, static_cast<WPARAM>(static_cast<intptr_t>(stop)), 0);
        posted = true;
    }
    if (copyExists && !listener.empty()) {
        int32_t window = 0;
        int32_t message = 0;
        ListenerFromSwitch(listener, window, message);
        VDebug::WriteLog("PostProcessMessage(wm_LocalMsg) to: " + copy + " - :" + listener + ":");
        // The window field is sign-extended and the message zero-extended, matching
        // HandleLocalMsg, which casts lParam back to uint32_t.
        Post(copyMain, kLocalMsg, static_cast<WPARAM>(static_cast<intptr_t>(window)),
             static_cast<LPARAM>(static_cast<uint32_t>(message)));
        posted = true;
    }
    if (copyExists && test >= 0) {
        VDebug::WriteLog("PostProcessMessage(wm_AgentMsg) to: " + copy + " - AU_PerformUpdateCycle (" +
                         std::to_string(test) + ")");
        // 31 is kCmdUpdateNow, and the test value becomes its argument, so "/TEST=2" also sets the
        // forced cycle state in the copy.
        Post(copyMain, kAgentMsg, 31, static_cast<LPARAM>(test));
        // A copy started just now with "/TEST=2" also gets wm_ShutDown 2; with "/TEST=0", or with
        // a copy already running, it keeps running.
        if (TestEndsTheCopy(wasRunning, test)) Post(copyMain, kShutDownMsg, 2, 0);
        posted = true;
    }
    const std::string overrides = Utils::GetSwitchValue("/TRANSIENTx=", "");
    // The override list is applied in this process too, after any posts, whether or not a copy
    // exists.
    if (!overrides.empty()) {
        ApplyOverrideList(Agent(), overrides);
        PublishFlagOverrides();
    }
    VDebug::WriteLog("HandleParamOK() --- End");
    return posted;
}

void StartTransientRun() {
    // The start count is taken from the command tail first; the overrides that follow are applied
    // only when "/TRANSIENTx=" has a value.
    Agent().AutoUpdateTimerCount = StartTimerCount(Utils::GetCommandTail());
    const std::string overrides = Utils::GetSwitchValue("/TRANSIENTx=", "");
    if (!overrides.empty()) {
        ApplyOverrideList(Agent(), overrides);
        PublishFlagOverrides();
    }
}

}  // namespace StubAU
