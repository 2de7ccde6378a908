#include "setup/LaunchAtom.h"

namespace StubSetup {

LaunchAtom::LaunchAtom(const std::string& name) : name_(name), atom_(GlobalAddAtomA(name.c_str())) {}

LaunchAtom::~LaunchAtom() {
    if (atom_ != 0) GlobalDeleteAtom(atom_);
}

bool LaunchAtom::TakeRemovedSignal() {
    if (atom_ == 0) return false;
    // Looked up by name: once deleted, the number may belong to another atom.
    const ATOM found = GlobalFindAtomA(name_.c_str());
    atom_ = 0;
    if (found == 0) return true;
    GlobalDeleteAtom(found);
    return false;
}

}  // namespace StubSetup
