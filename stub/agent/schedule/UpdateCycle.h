// UpdateCycle.h - module StubAU: one update check of the agent (a shot) and
// its steps: fetch the INFO file, pass it through the gate, then announce
// the new version or install it.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

// One check, called by the timer tick when a check is due and not
// declined. Reports nothing back; every outcome is logged, and an
// on-demand check shows exactly one box when nothing was done. A check whose
// record (ProbeSecondsLast; after the gate ReAskSecondsLast and Stamp)
// cannot be written into the ORIGINAL file acts no further (no question, no
// download, no install), is logged (UnwritableRecordText) and ends the
// automatic checks of this run (ProbeArmed); an on-demand check shows that
// text in an error box.
void PerformShot();

// The log and report text when `key` cannot be written into originalFile.
std::string UnwritableRecordText(const std::string& key, const std::string& originalFile);

}  // namespace StubAU
