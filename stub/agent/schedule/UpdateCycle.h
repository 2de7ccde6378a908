// UpdateCycle.h - module StubAU: one update check of the agent (a shot) and
// its steps: fetch the INFO file, pass it through the gate, then announce
// the new version or install it.
#pragma once

#include <cstdint>
#include <string>

namespace StubAU {

// One check, called by the timer tick when a check is due and not
// declined. Reports nothing back; every outcome is logged, and an
// on-demand check that did nothing shows exactly one box saying why. After
// a successful install a fresh agent is started. The check is recorded in
// the ORIGINAL file before anything is asked or run; when that record
// cannot be written the check acts no further (no question, no download, no
// install), logs UnwritableRecordText and ends the automatic checks of this
// run, since every later tick would otherwise find the same check due; an
// on-demand check shows that text in an error box.
void PerformShot();

// The log and report text when `key` cannot be written into originalFile.
std::string UnwritableRecordText(const std::string& key, const std::string& originalFile);

}  // namespace StubAU
