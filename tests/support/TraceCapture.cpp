/*
 * Runs a hidden viewer window on a thread of its own and stores every trace piece sent to it. The
 * constructor starts ThreadMain and blocks until that thread either signals ready_ after creating
 * the window or exits. The thread holds the viewer slot for its whole life and pumps messages
 * until the destructor's WM_CLOSE destroys the window and ends its loop. WindowProc hands pieces
 * to Receive under lock_, and the readers copy pieces_ under the same lock and only then join the
 * copy into lines.
 */
#include "support/TraceCapture.h"

#include <algorithm>
#include <utility>

#include "support/Waits.h"
#include "tools/tracecap/PieceLines.h"
#include "tools/tracecap/TraceReceiver.h"

namespace testsupport {

namespace {

const char kSlotName[] = "TiskelSuite.TraceViewerSlot";

}  // namespace

TraceViewerSlot::TraceViewerSlot(DWORD timeoutMs) : NamedSlot(kSlotName, timeoutMs) {}

TraceCapture::TraceCapture() {
    InitializeCriticalSection(&lock_);
    // Manual-reset and unsignaled; once set it stays set, since nothing resets it.
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (ready_ == nullptr) return;
    thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    if (thread_ == nullptr) return;
    // The thread either signals readiness or ends (slot not obtained).
    HANDLE waits[2] = {ready_, thread_};
    // FALSE ends the wait on either handle. When the thread gave up, window_ is still nullptr and
    // Ready() reports false.
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
}

TraceCapture::~TraceCapture() {
    // Posting lets the window's own thread destroy it. WM_DESTROY then posts the quit message that
    // ends ThreadMain's loop, so the join below returns.
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (thread_ != nullptr) {
        // Joining before the lock is deleted ensures Receive cannot run on a deleted lock_, and
        // the slot has been given back by the thread.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (ready_ != nullptr) CloseHandle(ready_);
    DeleteCriticalSection(&lock_);
}

DWORD WINAPI TraceCapture::ThreadMain(LPVOID param) {
    auto* self = static_cast<TraceCapture*>(param);
    // Taken and given back by this thread, which owns the window.
    TraceViewerSlot slot;
    // Ends without setting ready_, which the constructor sees as the thread handle being signaled.
    if (!slot.Held()) return 1;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = TraceCap::kViewerClassName;
    // A second capture in the same test program finds the class registered.
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return 1;
    // Hidden, but top-level: the senders search top-level windows only.
    HWND window = CreateWindowA(TraceCap::kViewerClassName, "TraceCapture", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                wc.hInstance, self);
    if (window == nullptr) return 1;
    // Written before SetEvent, so the constructor reads it only after the wait returns.
    self->window_ = window;
    SetEvent(self->ready_);

    MSG msg;
    // GetMessageA returns 0 for WM_QUIT and -1 on error; both end the loop, and the slot is
    // released as the thread returns.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

LRESULT CALLBACK TraceCapture::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // Ties the window to its TraceCapture. Any message that arrives before WM_NCCREATE finds
        // no pointer, hence the null check on self below.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TraceCapture*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    std::string piece;
    // Messages that ReadPiece recognises as carrying a piece are answered with 0 and never reach
    // DefWindowProcA.
    if (TraceCap::ReadPiece(message, wParam, lParam, piece)) {
        if (self != nullptr) self->Receive(piece);
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void TraceCapture::Receive(const std::string& piece) {
    EnterCriticalSection(&lock_);
    // Runs on the window thread, while the readers run on the test thread.
    pieces_.push_back(piece);
    LeaveCriticalSection(&lock_);
}

std::vector<std::string> TraceCapture::Pieces() const {
    EnterCriticalSection(&lock_);
    // The readers work on this snapshot, so lock_ is not held while lines are joined or searched.
    std::vector<std::string> copy = pieces_;
    LeaveCriticalSection(&lock_);
    return copy;
}

std::vector<std::string> TraceCapture::Lines() const {
    // A fresh joiner on each call rebuilds the lines from all stored pieces, so a line split
    // across pieces comes out whole.
    TraceCap::PieceLines joiner;
    std::vector<std::string> lines;
    for (const std::string& piece : Pieces()) {
        for (std::string& line : joiner.Add(piece)) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> TraceCapture::LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : Lines()) {
        // compare(0, n, prefix) is 0 only when the line begins with prefix; a shorter line
        // compares unequal, and an empty prefix matches every line.
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
}

bool TraceCapture::WaitForLine(const std::string& line, DWORD timeoutMs) const {
    return WaitUntil(
        [this, &line] {
            // Each look rebuilds the lines from every piece stored, so a line that arrived before
            // the call also counts.
            const std::vector<std::string> lines = Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        },
        timeoutMs);
}

bool TraceCapture::WaitForLineStarting(const std::string& prefix, DWORD timeoutMs) const {
    return WaitUntil([this, &prefix] { return !LinesStartingWith(prefix).empty(); }, timeoutMs);
}

void TraceCapture::Clear() {
    EnterCriticalSection(&lock_);
    pieces_.clear();
    LeaveCriticalSection(&lock_);
}

}  // namespace testsupport
