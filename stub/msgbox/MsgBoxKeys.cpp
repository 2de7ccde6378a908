/*
 * Handles the keyboard and focus for the box's three button slots in BoxState. HandleBoxKey
 * decodes WM_SYSCHAR and WM_KEYDOWN into a slot through the model's AltMnemonicSlot, LetterKeySlot
 * and FocusSlot. FocusButton then moves the focus and the default-button look, or ChooseButton
 * records the result and asks the box to close. focusedSlot remembers the last focused slot, so
 * the arrow keys still work when the focus is outside the buttons.
 */
#include "msgbox/MsgBoxKeys.h"

#include "msgbox/MsgBoxModel.h"
#include "msgbox/MsgBoxWindow.h"

namespace VMsgBox {
namespace {

// Assumes slots fill from 0 upward; an empty box still counts 1, so FocusSlot gets a valid count
// and FocusButton's null check covers it.
int FilledCount(const BoxState& state) {
    if (state.buttons[2]) return 3;
    if (state.buttons[1]) return 2;
    return 1;
}

// The slot of the button that has the focus, -1 when none has.
int FocusedSlot(const BoxState& state) {
    const HWND focus = GetFocus();
    for (int i = 0; i < 3; ++i) {
        // The check on `focus` keeps a null focus from matching an empty (null) slot.
        if (focus && state.buttons[i] == focus) return i;
    }
    return -1;
}

// The button the arrows move from: the focused one, else the last focused.
int CurrentSlot(const BoxState& state) {
    const int slot = FocusedSlot(state);
    return slot >= 0 ? slot : state.focusedSlot;
}

}  // namespace

void FocusButton(BoxState& state, int n) {
    // Example: three buttons, current slot 2, Right gives n = 3 and slot 0.
    const int slot = FocusSlot(n, FilledCount(state));
    const HWND chosen = state.buttons[slot];
    if (!chosen) return;
    state.focusedSlot = slot;
    // SetFocus also activates the box when the focus comes from outside it.
    SetFocus(chosen);
    // Every button is reset to the plain look first, so only the chosen one keeps the default
    // look.
    for (HWND button : state.buttons) {
        if (button) SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    SendMessageA(chosen, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void ChooseButton(BoxState& state, int slot) {
    if (slot < 0 || slot > 2 || !state.buttons[slot]) return;
    // The result is read from the button's window user data.
    state.result = static_cast<int>(GetWindowLongPtrA(state.buttons[slot], GWLP_USERDATA));
    // The close is posted, not sent, so it runs from the message loop after the current key
    // handling returns.
    PostMessageA(state.box, WM_CLOSE, 0, 0);
}

bool HandleBoxKey(BoxState& state, const MSG& msg) {
    if (msg.message == WM_SYSCHAR) {
        const int slot = AltMnemonicSlot(static_cast<char>(msg.wParam), state.buttonTexts);
        if (slot < 0) return false;
        ChooseButton(state, slot);
        return true;
    }
    if (msg.message != WM_KEYDOWN) return false;
    switch (msg.wParam) {
        case VK_LEFT:
        case VK_UP:
            FocusButton(state, CurrentSlot(state) - 1);
            // Returning false lets the loop still dispatch the arrow or Tab message after the
            // focus has moved.
            return false;
        case VK_RIGHT:
        case VK_DOWN:
        case VK_TAB:
            FocusButton(state, CurrentSlot(state) + 1);
            return false;
        case VK_RETURN: {
            const int slot = FocusedSlot(state);
            // Enter with the focus outside the buttons is left to normal dispatch.
            if (slot < 0) return false;
            ChooseButton(state, slot);
            return true;
        }
        default: {
            // For letter keys the virtual-key code equals the upper-case ASCII letter, which
            // LetterKeySlot expects.
            const int slot = LetterKeySlot(static_cast<int>(msg.wParam), state.buttonTexts);
            if (slot < 0) return false;
            ChooseButton(state, slot);
            return true;
        }
    }
}

}  // namespace VMsgBox
