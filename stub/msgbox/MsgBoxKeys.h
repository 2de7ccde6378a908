// MsgBoxKeys.h - module VMsgBox: focusing the box's buttons and its keyboard
// handler. Internal to the module.
#pragma once

#include <windows.h>

namespace VMsgBox {

struct BoxState;

// Focuses button number n (wrapping over the filled slots, see FocusSlot),
// gives it the default-button look and every other button the plain look.
// Does nothing when the box has no buttons.
void FocusButton(BoxState& state, int n);

// Takes the result of the button in `slot` and posts the box a close
// message. Does nothing for an empty slot.
void ChooseButton(BoxState& state, int slot);

// Offered every message of the box's loop before it is dispatched: Alt +
// mnemonic, letter keys and Enter choose a button; Left/Up and Right/Down/Tab
// move the focus (wrapping, not consumed); Escape does nothing. Returns true
// when the message was consumed.
bool HandleBoxKey(BoxState& state, const MSG& msg);

}  // namespace VMsgBox
