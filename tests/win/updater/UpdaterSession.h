// Drives Tessmar Update under test: starts it against the simulated
// FTD2XX.dll with a scenario, clicks its button, answers its message boxes and
// reads what the simulated library recorded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestProcess.h"

namespace updatertest {

inline constexpr char kDialogTitle[] = "VX280 Firmware Updating";
inline constexpr int kButtonId = 1001;
inline constexpr int kProgressId = 1003;

// A message box the program showed.
struct ShownBox {
    std::string title;
    std::string text;
    bool ownedByDialog;  // false: a box without owner
};
bool operator==(const ShownBox& a, const ShownBox& b);
void PrintTo(const ShownBox& box, std::ostream* out);

class UpdaterSession {
public:
    // Writes scenario (lines of the simulated library's scenario file, see
    // sim/SimScenario.h) into a fresh folder and starts the program with the
    // simulated library reading it.
    explicit UpdaterSession(const std::string& scenario);
    // The same for the program file `program` (a full path), whose dialog
    // may take up to startBoundMs to appear.
    UpdaterSession(const std::string& scenario, const std::string& program, DWORD startBoundMs);
    ~UpdaterSession();
    UpdaterSession(const UpdaterSession&) = delete;
    UpdaterSession& operator=(const UpdaterSession&) = delete;

    // The main dialog; null when it did not appear.
    HWND Dialog() const { return dialog_; }
    DWORD ProcessId() const { return child_.Id(); }

    // Clicks "Update Firmware" and answers every message box with OK until the
    // click has been handled; beforeAnswer (when set) runs for each box just
    // before it is answered. Returns the boxes in the order shown. A click
    // still busy after 60 s ends the program.
    std::vector<ShownBox> Click(const std::function<void(HWND box)>& beforeAnswer = nullptr);

    // Asks the dialog to close, as its close box does.
    void Close();

    // Waits for the program to end. Returns its exit code, or -1 when it is
    // still running after timeoutMs.
    long WaitForExit(DWORD timeoutMs = 20000);

    // The simulated library's call log, one call a line.
    std::vector<std::string> CallLog() const;

    // The simulated configuration memory as written at the last close: 64
    // words; empty when the device was never closed.
    std::vector<std::uint16_t> Memory() const;

private:
    testsupport::TempFolder folder_;
    testsupport::ChildProcess child_;
    HWND dialog_ = nullptr;
};

// Finds a visible message box (a "#32770" window with an OK button and a
// text) of the given process. Returns null when there is none.
HWND FindMessageBox(DWORD processId);

}  // namespace updatertest
