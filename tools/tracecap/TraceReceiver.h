// TraceReceiver.h - the receiving end of the trace protocol, shared by the
// capture tool and the Windows tests.
//
// A traced program looks for a top-level window of class ".VDebug." (the
// title is not used) and sends it the registered message ".V_DebugMsg." with
// wParam 1 and lParam a global atom that holds one piece of text. The send is
// synchronous and the sender deletes the atom once it returns, so the window
// procedure must read the text before it returns. The window must be a real
// top-level window (it may be hidden): message-only windows are not found by
// the sender's search.
#pragma once

#include <windows.h>

#include <string>

#include "base/TraceViewerNames.h"

namespace TraceCap {

// Class name every viewer window must have.
constexpr const char* kViewerClassName = VDebug::kViewerClassName;

// Id of the registered message ".V_DebugMsg."; 0 when registration failed.
UINT PieceMessageId();

// When message is the piece message with wParam 1, stores the atom's text in
// piece and returns true. Returns false (piece cleared) for any other
// message or when the atom cannot be read.
bool ReadPiece(UINT message, WPARAM wParam, LPARAM lParam, std::string& piece);

}  // namespace TraceCap
