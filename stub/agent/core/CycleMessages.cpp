/*
 * Builds the message boxes of the update cycle as pure functions of the flags, the forced-cycle
 * state and the texts passed in. Each builder composes its text and replaces PROG_NAME first, then
 * picks the kind and owner mode. The caller shows the result with ShowAgentBox. An on-demand check
 * (forcedCycleState 1) suppresses the download and install confirmations but lets the finish box
 * appear without InformFinish.
 */
#include "agent/core/CycleMessages.h"

#include "base/UtilsText.h"

namespace StubAU {

namespace {

// Same value as kCycleOnDemand: an on-demand check is in progress.
constexpr int32_t kOnDemand = 1;

CycleBox Box(BoxKind kind, int ownerMode, const std::string& text) {
    CycleBox box;
    box.Kind = kind;
    box.OwnerMode = ownerMode;
    box.Text = text;
    return box;
}

// A drive path (second character ':') or a path starting with two backslashes counts as local.
// Anything else, such as a URL, does not.
bool IsLocalSource(const std::string& source) {
    return (source.size() >= 2 && source[1] == ':') || Utils::StartsWith("\\\\", source);
}

}  // namespace

const char* const kTestModeNote = "<P><P><T><B>PLEASE NOTE</B> - You are now running in <B>Test Mode</B>!";

std::string WithProgramName(const std::string& text, const std::string& programName) {
    return Utils::Replace(text, "PROG_NAME", programName);
}

CycleBox DownloadBox(const ConfirmFlags& flags, int32_t forcedCycleState, const std::string& programName,
                     const std::string& s11, const std::string& s12, const std::string& s13, const std::string& s18,
                     const std::string& s19) {
    const bool install = flags.RequestConfirmationBeforeInstall;
    // Example: with the download force flag and install confirmation both set, the text uses s19.
    // With neither set it uses s12. With only install confirmation set it uses s13.
    const std::string second =
        flags.RequestConfirmationBeforeDownloadForce ? (install ? s19 : s18) : (install ? s13 : s12);
    const std::string text = WithProgramName(s11 + second, programName);
    // The composed text is returned even with Kind None.
    if (!flags.RequestConfirmationBeforeDownload || forcedCycleState == kOnDemand) {
        return Box(BoxKind::None, 0, text);
    }
    return flags.RequestConfirmationBeforeDownloadForce ? Box(BoxKind::Notice, 2, text)
                                                        : Box(BoxKind::Question, 0, text);
}

CycleBox InstallBox(const ConfirmFlags& flags, int32_t forcedCycleState, const std::string& programName,
                    const std::string& s14, const std::string& s20) {
    const std::string text = WithProgramName(flags.RequestConfirmationBeforeInstallForce ? s20 : s14, programName);
    if (!flags.RequestConfirmationBeforeInstall || forcedCycleState == kOnDemand) return Box(BoxKind::None, 0, text);
    return flags.RequestConfirmationBeforeInstallForce ? Box(BoxKind::Notice, 2, text)
                                                       : Box(BoxKind::Question, 0, text);
}

CycleBox FinishBox(bool succeeded, bool informFinish, int32_t forcedCycleState, bool restartWanted,
                   const std::string& programName, const std::string& s16, const std::string& s17) {
    const std::string text = WithProgramName(s16, programName);
    // A failed setup, or a scheduled check without InformFinish, yields None with owner mode 1 and
    // the text still set. For example, succeeded with InformFinish false and forcedCycleState 2
    // gives None.
    if (!succeeded || !(informFinish || forcedCycleState == kOnDemand)) return Box(BoxKind::None, 1, text);
    return restartWanted ? Box(BoxKind::Question, 1, text + s17) : Box(BoxKind::Notice, 1, text);
}

CycleBox ProbeQuestionBox(bool testMode, const std::string& source, const std::string& programName,
                          const std::string& s22, const std::string& s23, const std::string& s24) {
    // Unlike IsLocalSource, a UNC source such as '\\srv\x' keeps s23. An empty or one-character
    // source drops s23, like a drive path does.
    const bool dropS23 = source.size() < 2 || source[1] == ':';
    const std::string text = s22 + (dropS23 ? std::string() : s23) + s24 + (testMode ? kTestModeNote : "");
    return Box(BoxKind::Question, 1, WithProgramName(text, programName));
}

CycleBox FetchFailureBox(bool confirmDownload, const std::string& error, const std::string& source, bool aborted,
                         const std::string& s3, const std::string& s4, const std::string& s5) {
    // The source must be longer than 2 characters, so a bare 'C:' gives no box. The aborted flag
    // is only consulted after these gates pass.
    if (!confirmDownload || error.empty() || source.size() <= 2) return Box(BoxKind::None, 0, "");
    if (aborted) return Box(BoxKind::Notice, 0, s3);
    return Box(BoxKind::Notice, 0, source + "<P><P>" + (IsLocalSource(source) ? s4 : s5));
}

CycleBox OnDemandReportBox(bool testMode, bool connected, const std::string& connectionReason,
                           const std::string& fetchError, bool developerSwitch, int32_t gateCode,
                           const std::string& gateReason, const std::string& s2, const std::string& s21) {
    // The checks run in order: first the connection, then the INFO fetch error. Test mode skips
    // both and always reaches the s21 notice.
    if (!testMode && !connected) {
        return Box(BoxKind::Error, 0, s2 + (connectionReason.empty() ? "" : "<P><P>" + connectionReason));
    }
    if (!testMode && !fetchError.empty()) return Box(BoxKind::Error, 0, fetchError);
    std::string text = s21;
    // Example: with gate code 3 and reason 'x', the text gains '<P><P>(3 - x)   ', three trailing
    // blanks included.
    if (developerSwitch) text += "<P><P>(" + std::to_string(gateCode) + " - " + gateReason + ")   ";
    return Box(BoxKind::Notice, 1, text);
}

}  // namespace StubAU
