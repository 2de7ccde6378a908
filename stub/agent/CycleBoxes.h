// CycleBoxes.h - module StubAU: shows the message boxes of the update
// cycle (CycleMessages.h) in the agent's look: captions, button texts and
// character set from the ORIGINAL file's section MsgBox, no time-out.
#pragma once

#include "agent/CycleMessages.h"

namespace StubAU {

// Shows the box: a question with the caption Confirm (Yes/No), a notice
// with Attention, an error box with Error; nothing for BoxKind::None.
// Returns true for Yes to a question and for every other kind once shown
// (or not shown). Waits for the user: no time-out.
bool ShowCycleBox(const CycleBox& box);

}  // namespace StubAU
