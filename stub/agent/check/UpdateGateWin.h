// UpdateGateWin.h - module StubAU: the gate (UpdateGate.h) over the files on
// disk: the freshly fetched INFO file and the ORIGINAL file.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

// GetOkToPerformAU with the gate's facts read from the files when the gate
// asks for them (CheckDownloadSize may ask the server). Sets code (0..6)
// and reason, traces and logs them; returns code == kGateOK.
bool GetOkToPerformAU(bool fetched, int32_t& code, std::string& reason);

}  // namespace StubAU
