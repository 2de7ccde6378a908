// TraceReceiver.cpp - reading pieces of the trace protocol (see TraceReceiver.h).
#include "tools/tracecap/TraceReceiver.h"

namespace TraceCap {

UINT PieceMessageId() {
    static const UINT id = RegisterWindowMessageA(VDebug::kDebugMessageName);
    return id;
}

bool ReadPiece(UINT message, WPARAM wParam, LPARAM lParam, std::string& piece) {
    piece.clear();
    const UINT id = PieceMessageId();
    if (id == 0 || message != id || wParam != 1) return false;
    // An atom holds at most 255 characters; the buffer has room for the NUL.
    char text[256] = {};
    const ATOM atom = static_cast<ATOM>(lParam);
    const UINT n = GlobalGetAtomNameA(atom, text, static_cast<int>(sizeof(text)));
    if (n == 0) return false;
    piece.assign(text, n);
    return true;
}

}  // namespace TraceCap
