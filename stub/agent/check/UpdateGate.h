// UpdateGate.h - module StubAU, pure part: the gate of six tests that a
// freshly fetched INFO file must pass before the agent acts on it
// (PassesGate; GetOkToPerformAU of UpdateGateWin.h runs it over the files),
// with its parts ReAskTimeReached and CheckValidVersions. The values come from the downloaded INFO file, so
// every number is checked for its range instead of being cut or wrapped.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

// Gate codes; the gate passes exactly at kGateOK.
enum GateCode : int32_t {
    kGateInfoDownloadError = 0,
    kGateOriginalReadError = 1,
    kGateTooEarly = 2,
    kGateVersionNotHigher = 3,
    kGateValidVersionsMismatch = 4,
    kGateDownloadSizeError = 5,
    kGateOK = 6,
};

// The reasons, field `code` of this list (the texts are the system's own and
// stay exactly as they are, "then" included).
extern const char* const kGateReasons;

// Field `code` of kGateReasons; the empty text for a code outside 0..6.
std::string GateReason(int32_t code);

// True when a version number from a descriptor fits in a signed 32-bit
// number; one that does not is invalid rather than cut to its low bits
// (4294967301 would otherwise beat version 3).
bool VersionFits(int64_t version);

// True exactly when interval > 0 and now > last + interval. A sum beyond
// the 64-bit range counts as not reached.
bool ReAskTimeReached(int64_t reAskSecondsInterval, int64_t reAskSecondsLast, int64_t now);

// True when validVersions is empty, or when "," + versionOriginal in
// decimal + "," occurs in "," + validVersions + "," (case-sensitive; blanks
// are not removed, so '100, 101' does not list 101).
bool CheckValidVersions(const std::string& validVersions, int64_t versionOriginal);

// The facts the gate asks for, in the order it needs them; a test that the
// gate does not reach is not asked (CheckDownloadSize may query a server).
class GateFacts {
public:
    virtual ~GateFacts() = default;
    // All 64 bits as read by the Integer rule.
    virtual int64_t VersionOriginal() = 0;
    virtual int64_t VersionNew() = 0;
    // The Stamp keys of the INFO and the ORIGINAL file (all 64 bits).
    virtual int64_t InfoStamp() = 0;
    virtual int64_t OriginalStamp() = 0;
    virtual bool ReAskTimeReached() = 0;
    virtual bool CheckValidVersions() = 0;
    virtual bool CheckDownloadSize() = 0;
};

// The gate's decision: code 0; fetched → 1; VersionOriginal > 0 and fitting in
// 32 bits → 2; the stamps differ (compared by their low 32 bits, as stamps
// are 32-bit values), or ReAskTimeReached, or ForcedCycleState is 1 → 3;
// VersionNew fits in 32 bits and is greater than VersionOriginal → 4;
// CheckValidVersions → 5; CheckDownloadSize → 6. Sets code and reason
// (GateReason) and returns code == kGateOK.
bool PassesGate(bool fetched, int32_t forcedCycleState, GateFacts& facts, int32_t& code, std::string& reason);

// The trace text " GetOkToPerformAU=" + code and the log line
// "GetOkToPerformAU = " + code + " - " + reason.
std::string GateTraceText(int32_t code);
std::string GateLogLine(int32_t code, const std::string& reason);

}  // namespace StubAU
