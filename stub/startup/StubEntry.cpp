/*
 * Runs one start of the launcher, from beginning to end, on the calling thread. ProgramEntry reads
 * the user language and the command line. EntrySequence then loads the launcher's own package,
 * sets the agent flag and the log switches that later code reads, and writes the start lines.
 * DoRunStubWin plays the role, and EndSequence frees the package and writes the end lines. The
 * code returned is whatever the run left in ProcessExitCode.
 */
#include "startup/StubEntry.h"

#include <windows.h>

#include <string>

#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorNamesWin.h"
#include "env/SLangIdWin.h"
#include "package/TGFileInfo.h"
#include "setup/SetupProgram.h"
#include "startup/StubRolesWin.h"
#include "startup/StubState.h"

namespace Stub {
namespace {

void EntrySequence(const std::string& commandLine, const std::string& ownPath) {
    VDebug::Trace() << GetCurrentProcessId() << " ==== STUB START ====> " << commandLine << "<" << VDebug::endl;

    LoadOwnPackageInfo(ownPath);
    const TGFileInfo& package = OwnPackageInfo();
    // The main window's timer and the launch host read this flag later, so it must be set before
    // DoRunStubWin.
    ThisIs_AutoUpdateProg = package.ThisIs_AutoUpdateProg();
    VDebug::SetAgentLogTrace(ThisIs_AutoUpdateProg && package.AgentLogTrace());
    if (ThisIs_AutoUpdateProg) {
        // The agent's descriptor files come from the package just read, so
        // the agent need not read its executable again.
        AUFiles::BindDescriptorFiles(Utils::GetExeFolder(true), package.PackageDescriptor());
    }
    // The prefix is set before the first WriteLog below, so every log line of the transient copy
    // carries it.
    if (StubWin::ThisIs_X_AutoUpdate_Exe()) VDebug::SetLogPrefix(" X ");

    VDebug::WriteLog("");
    VDebug::WriteLog("");
    VDebug::WriteLog("=== START === " + ownPath);
    VDebug::WriteLog("CommandLine=" + commandLine);
    if (VDebug::AgentLogTrace()) VDebug::WriteLog("Agent Version=" + Utils::GetExeVersion(ownPath));

    VDebug::Trace() << GetCurrentProcessId() << " ==== ThisIs_AutoUpdateProg=" << Utils::BoolText(ThisIs_AutoUpdateProg)
                    << VDebug::endl;
}

void EndSequence(const std::string& commandLine, const std::string& ownPath) {
    // The package stays loaded for the whole run and is freed only after the role has returned.
    FreeOwnPackageInfo();
    VDebug::Trace() << GetCurrentProcessId() << " ==== STUB END ====> " << commandLine << "<" << VDebug::endl;
    VDebug::Trace() << VDebug::endl;
    VDebug::WriteLog("=== EXIT === " + ownPath);
    VDebug::WriteLog("");
}

}  // namespace

int ProgramEntry() {
    SLangId::ReadUserLanguageId();
    const char* raw = GetCommandLineA();
    // A null command line becomes an empty string, so the trace and log lines still get text.
    const std::string commandLine = raw != nullptr ? raw : "";
    const std::string ownPath = Utils::GetExePath();

    EntrySequence(commandLine, ownPath);
    StubWin::DoRunStubWin();
    EndSequence(commandLine, ownPath);
    return ProcessExitCode;
}

}  // namespace Stub
