// TransientCopy.h - module StubWin / StubAU, pure part: the names and
// command lines between the installed agent and its transient "X_" copy,
// and the requests the installed agent forwards from its own command line.
#pragma once

#include <cstdint>
#include <string>

#include "agent/core/AgentState.h"

namespace StubAU {

// The transient copy beside the installed agent: ownFolder (with its
// trailing backslash) + "X_" + ownName.
std::string TransientCopyPath(const std::string& ownFolder, const std::string& ownName);

// The parameters the copy is started with: " /TRANSIENTx=" + the value of
// "/TRANSIENT=" when it has one, then " /SleepX=" + the value of "/DELAY="
// when it has one; the empty text when neither has.
std::string TransientCopyParameters(const std::string& transientValue, const std::string& delayValue);

// The transient copy's first AutoUpdateTimerCount from its command tail:
// minus the value of "/SleepX=" (the installed agent's "/DELAY=") when that
// is a decimal number from 0 to 2147483647; otherwise, also when the switch
// is absent, the usual start value -3 (the fourth tick may check first).
int64_t StartTimerCount(const std::string& commandTail);

// True when a value of "/TRANSIENT=" or "/DELAY=" may be handed on to the
// copy's command line: it holds only digits and the characters "|", "-" and
// "+" (an override list or a number). Anything else (a blank, a quote, a
// "/") could add switches of its own to the copy's command line; such a
// value is dropped.
bool ForwardableValue(const std::string& value);

// The listener of "/WM_MSG=": the value read as the list ":" value ":",
// field 0 the window and field 1 the message number, each 0 when it is no
// 32-bit decimal number. Always assigns both.
void ListenerFromSwitch(const std::string& value, int32_t& window, int32_t& message);

// True when "/TEST=" with n must also post wm_ShutDown 2, so that a copy
// started only for the test ends soon after: the copy was not running
// before this start and n is greater than 0.
bool TestEndsTheCopy(bool wasRunning, int64_t n);

// ReStartAutoUpdateExe starts a fresh agent only while this one is not due
// to quit by itself: AgentLifeTicks is 0 or less.
bool RestartsAfterUpdate(const AgentState& state);

// The fresh agent's command line: '"' + agentFolder + agentName + '"',
// " /_ZZ=99 /WAIT=10 /TRANSIENT=" and the override list of `overrides`.
// The empty text (nothing is started) when agentName is empty or holds a
// '"' or a control character.
std::string ReStartCommandLine(const std::string& agentFolder, const std::string& agentName,
                               const AUFiles::FlagOverrideSet& overrides);

}  // namespace StubAU
