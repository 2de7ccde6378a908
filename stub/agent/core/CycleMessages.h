// CycleMessages.h - module StubAU, pure part: which message box the update
// cycle shows at each of its questions and notices, with which owner mode
// and which text. The texts s2 .. s24 come from the ORIGINAL file, the
// program name and the yes/no keys (effective values under the flag
// overrides) from the INFO file; all are passed in.
//
// Owner modes as the message box takes them: 0 the caption repeated as a
// bold heading, 1 plain, 2 plain with the close command disabled.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

enum class BoxKind {
    None,      // nothing is shown; the step goes on
    Notice,    // a notice with one button; the step goes on
    Question,  // a yes/no question; No ends the step
    Error,     // an error box
};

struct CycleBox {
    BoxKind Kind = BoxKind::None;
    int OwnerMode = 0;
    std::string Text;
};

// The INFO file's yes/no keys that shape the cycle's messages.
struct ConfirmFlags {
    bool RequestConfirmationBeforeDownload = false;
    bool RequestConfirmationBeforeDownloadForce = false;
    bool RequestConfirmationBeforeInstall = false;
    bool RequestConfirmationBeforeInstallForce = false;
};

// Every "PROG_NAME" in text (case-sensitive) replaced by programName.
std::string WithProgramName(const std::string& text, const std::string& programName);

// Before the download. The text is s11 followed by s13 when the install
// will be asked about, else s12; with the force flag s19 / s18 instead; then
// PROG_NAME replaced. Shown only with RequestConfirmationBeforeDownload and
// outside an on-demand check (forcedCycleState 1): a notice in owner mode 2
// with the force flag, otherwise a question in owner mode 0. Otherwise
// Kind None (with the text still filled in).
CycleBox DownloadBox(const ConfirmFlags& flags, int32_t forcedCycleState, const std::string& programName,
                     const std::string& s11, const std::string& s12, const std::string& s13, const std::string& s18,
                     const std::string& s19);

// Before the install, only when the download succeeded: text s20 with the
// force flag, else s14, PROG_NAME replaced; shown with
// RequestConfirmationBeforeInstall outside an on-demand check, as a notice
// in owner mode 2 with the force flag, else a question in owner mode 0.
CycleBox InstallBox(const ConfirmFlags& flags, int32_t forcedCycleState, const std::string& programName,
                    const std::string& s14, const std::string& s20);

// After the setup ran: only when it succeeded and (InformFinish or an
// on-demand check). Text s16 with PROG_NAME replaced by programName; when
// the restart is wanted, a question in owner mode 1 with s17 appended (No
// keeps the program stopped), otherwise a notice in owner mode 1.
CycleBox FinishBox(bool succeeded, bool informFinish, int32_t forcedCycleState, bool restartWanted,
                   const std::string& programName, const std::string& s16, const std::string& s17);

// The note appended to the question before a check in test mode.
extern const char* const kTestModeNote;

// The question before a check (AskBeforeProbe), owner mode 1: s22 + s23 +
// s24 + kTestModeNote with PROG_NAME replaced by the ORIGINAL file's
// programName. s23 is left out when source (TestModeURL in test mode, else
// the published INFO location) is shorter than 2 characters or is a local
// drive path (second character ":"); the note is left out outside test mode.
CycleBox ProbeQuestionBox(bool testMode, const std::string& source, const std::string& programName,
                          const std::string& s22, const std::string& s23, const std::string& s24);

// The notice after a failed UPDATE or INFORM fetch with error text `error`,
// owner mode 0, shown only with RequestConfirmationBeforeDownload, a
// non-empty error and a source longer than 2 characters: s3 when the user
// cancelled the transfer; else source + "<P><P>" + s4 for a local or network
// source (second character ":" or beginning with "\\"); else source +
// "<P><P>" + s5. Otherwise Kind None.
CycleBox FetchFailureBox(bool confirmDownload, const std::string& error, const std::string& source, bool aborted,
                         const std::string& s3, const std::string& s4, const std::string& s5);

// The report of an on-demand check that did nothing (exactly one box):
// outside test mode without a connection an error box (owner mode 0) with
// s2, followed by "<P><P>" and the connection's reason when it has one;
// else, outside test mode with a failed INFO fetch, an error box with that
// fetch's error text; else a notice (owner mode 1) with s21, followed with
// the developer switch by "<P><P>(" code " - " reason ")   ".
CycleBox OnDemandReportBox(bool testMode, bool connected, const std::string& connectionReason,
                           const std::string& fetchError, bool developerSwitch, int32_t gateCode,
                           const std::string& gateReason, const std::string& s2, const std::string& s21);

}  // namespace StubAU
