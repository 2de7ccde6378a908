// StubRoles.h - module StubWin, pure part: which of its four roles one start
// of the launcher plays, decided from facts the Win32 side gathers (the
// package header, the agent name, the file name, the command line), and the
// window class names through which running copies find each other.
//
// No <windows.h>: every rule can be checked on any host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace StubWin {

enum class Role {
    SetupLauncher,      // main window; its timer runs the setup (also the spanned relaunch)
    SpannedMediaStart,  // copies itself to the SETUP folder and restarts from there
    InstalledAgent,     // makes and starts the transient "X_" copy, forwards requests
    TransientAgent,     // the "X_" copy: main window, agent timer, then deletes itself
};

// What the role is decided from.
struct RoleFacts {
    bool autoUpdateProg = false;  // header byte ThisIs_AutoUpdateProg
    bool spannedMedia = false;    // header flag bit 2
    int64_t spanLevel = 1;        // SpanLevelIn of the command tail
    std::string ownName;          // file name of the running executable, extension kept
    std::string agentName;        // field 2 of the PackageDescriptor
};

// The value of "/SpanCdLvl=" in the command tail; 1 when absent or not a number.
int64_t SpanLevelIn(const std::string& commandTail);

// ThisIs_Plain_AutoUpdate_Exe: autoUpdateProg and the own name equals the
// agent name (both trimmed, ASCII case ignored).
bool IsPlainAgent(const RoleFacts& facts);

// ThisIs_X_AutoUpdate_Exe: autoUpdateProg and the own name equals "X_"
// followed by the agent name (same comparison).
bool IsTransientAgent(const RoleFacts& facts);

// Header flag bit 2 and span level 1.
bool IsSpannedMediaStart(const RoleFacts& facts);

// The first that applies: installed agent, transient agent, spanned-media
// start; otherwise setup launcher (which includes an agent-flagged file under
// any other name, and every start with span level 2).
Role ChooseRole(const RoleFacts& facts);

// True when a run of the setup-launcher role ends by deleting its own
// executable and folder: the spanned relaunch copy (span level 2), whatever
// its package says.
bool DeletesItselfAndFolder(int64_t spanLevel);

// The longest window class name the system registers (256 characters and
// more fail).
constexpr size_t kMaxWindowClassLength = 255;

// `name` itself when it is at most kMaxWindowClassLength characters long;
// otherwise a class of exactly that length made of "~", a 16-digit hex
// digest of the name (case ignored), "~" and the name's last characters.
// The same name (in any case) always gives the same class.
std::string FittingWindowClass(const std::string& name);

// The main window's class (through FittingWindowClass): ".AutoUpdate." and
// the own file name without its last extension when autoUpdateProg;
// otherwise the full own path (so a second start of the same setup file
// finds the first one's window, also from a path too long for a class).
std::string MainWindowClassFor(bool autoUpdateProg, const std::string& ownPath);

// The class a running transient copy's window has: ".AutoUpdate.X_" and the
// agent name without its last extension (through FittingWindowClass).
std::string TransientWindowClassFor(const std::string& agentName);

}  // namespace StubWin
