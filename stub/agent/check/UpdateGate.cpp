/*
 * Decides whether an update may proceed: PassesGate walks the gate codes in a fixed order and
 * moves to the next code only when the current step passes, so the facts behind later steps are
 * asked for only after the earlier ones succeed. The final code names the reason through
 * GateReason.
 */
#include "agent/check/UpdateGate.h"

#include "base/VSUB.h"
#include "descriptors/DescriptorKeys.h"

namespace StubAU {

const char* const kGateReasons =
    "|Error downloading .INFO file|Error reading .ORIGINAL file|Too early for retesting"
    "|New version is not higher then old version|\"Valid for version\" mismatch|Download file size error|OK|";

std::string GateReason(int32_t code) { return SUB::Get(kGateReasons, code, ""); }

// Versions outside 32 bits never pass the gate steps that use them.
bool VersionFits(int64_t version) { return version >= INT32_MIN && version <= INT32_MAX; }

bool ReAskTimeReached(int64_t reAskSecondsInterval, int64_t reAskSecondsLast, int64_t now) {
    if (reAskSecondsInterval <= 0) return false;
    int64_t due = 0;
    // Example: last 1000 and interval 3600 give due 4600; now 4600 is not reached, 4601 is; a sum
    // that overflows never is.
    if (__builtin_add_overflow(reAskSecondsLast, reAskSecondsInterval, &due)) return false;
    return now > due;
}

bool CheckValidVersions(const std::string& validVersions, int64_t versionOriginal) {
    if (validVersions.empty()) return true;
    // Commas on both sides keep 12 from matching 112: '10,12' becomes ',10,12,', which holds
    // ',12,'.
    return ("," + validVersions + ",").find("," + std::to_string(versionOriginal) + ",") != std::string::npos;
}

bool PassesGate(bool fetched, int32_t forcedCycleState, GateFacts& facts, int32_t& code, std::string& reason) {
    code = kGateInfoDownloadError;
    if (fetched) code = kGateOriginalReadError;
    // Stays 0 when the INFO fetch failed; the later steps then never run.
    int64_t versionOriginal = 0;
    if (code == kGateOriginalReadError) {
        versionOriginal = facts.VersionOriginal();
        if (VersionFits(versionOriginal) && versionOriginal > 0) code = kGateTooEarly;
    }
    if (code == kGateTooEarly) {
        const bool newStamp = AUFiles::Low32(facts.InfoStamp()) != AUFiles::Low32(facts.OriginalStamp());
        // A forced cycle state of 1 skips the wait.
        if (newStamp || facts.ReAskTimeReached() || forcedCycleState == 1) code = kGateVersionNotHigher;
    }
    if (code == kGateVersionNotHigher) {
        const int64_t versionNew = facts.VersionNew();
        if (VersionFits(versionNew) && versionNew > versionOriginal) code = kGateValidVersionsMismatch;
    }
    if (code == kGateValidVersionsMismatch && facts.CheckValidVersions()) code = kGateDownloadSizeError;
    if (code == kGateDownloadSizeError && facts.CheckDownloadSize()) code = kGateOK;
    reason = GateReason(code);
    return code == kGateOK;
}

std::string GateTraceText(int32_t code) { return " GetOkToPerformAU=" + std::to_string(code); }

std::string GateLogLine(int32_t code, const std::string& reason) {
    return "GetOkToPerformAU = " + std::to_string(code) + " - " + reason;
}

}  // namespace StubAU
