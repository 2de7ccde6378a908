// CycleMessagesWin.h - module StubAU: the agent's message boxes, with the
// captions, button texts and character set of the ORIGINAL file, so a
// publisher's language is used throughout. The boxes have no time-out: the
// agent waits for the user.
#pragma once

#include <cstdint>

#include "agent/core/CycleMessages.h"

namespace StubAU {

// Shows the box of `box.Kind` with its owner mode and text. Returns true
// when a question was answered Yes; false for every other kind (None shows
// nothing).
bool ShowAgentBox(const CycleBox& box);

// The same for a box built here: kind, owner mode (0 heading, 1 plain,
// 2 plain without the close command) and text.
bool ShowAgentBox(BoxKind kind, int ownerMode, const std::string& text);

}  // namespace StubAU
