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

// The gate over the freshly fetched INFO file and the ORIGINAL file
// (GateFacts of UpdateGate.h read from the files; CheckDownloadSize may ask
// the server). Sets code (0..6) and reason, traces and logs them; returns
// code == 6.
bool GetOkToPerformAU(bool fetched, int32_t& code, std::string& reason);

// Tells or asks the user, downloads the new setup, stops the running
// program, runs the setup, records the new version, finishes. Returns true
// when the new setup ran and reported success. The downloaded setup file is
// gone afterwards whatever the outcome.
bool PerformAutoUpdate();

// Starts a fresh agent from the installed agent file and ends this one;
// keeps this one running (and logs why) when the fresh one cannot start or
// this one is due to quit by itself.
void ReStartAutoUpdateExe();

// Fetches and shows the announcement of the INFO file. Returns true when
// the announcement was shown or its page opened.
bool PerformAutoInform();

}  // namespace StubAU
