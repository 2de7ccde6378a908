// CycleMessagesWin.h - module StubAU: the agent's message boxes. Captions come
// from the ORIGINAL file's section MsgBox (Error for error boxes, Attention
// for notices, Confirm for questions), the button texts from its BtnText and
// the character set from its CharSet; no time-out.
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
