// LaunchAtom.h - module StubSetup: the global atom a launch adds before it
// starts the setup program. The setup program deletes it to say that it has
// done its work; the launcher deletes it itself otherwise, also on every
// early way out.
#pragma once

#include <windows.h>

#include <string>

namespace StubSetup {

class LaunchAtom {
public:
    // Adds the global atom `name`; Added() tells whether the system took it.
    explicit LaunchAtom(const std::string& name);
    // Deletes the atom unless TakeRemovedSignal has settled it.
    ~LaunchAtom();
    LaunchAtom(const LaunchAtom&) = delete;
    LaunchAtom& operator=(const LaunchAtom&) = delete;

    bool Added() const { return atom_ != 0; }

    // True when no atom of that name exists any more (the setup program
    // deleted it). Otherwise deletes it and returns false. Once only: later
    // calls return false and change nothing.
    bool TakeRemovedSignal();

private:
    std::string name_;
    ATOM atom_ = 0;
};

}  // namespace StubSetup
