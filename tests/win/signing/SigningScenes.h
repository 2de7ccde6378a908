// What the signature tests under Wine share: the files signed while
// building (bin/signed, see tests/signing/make-signed-files.sh, made from a
// setup file packed by fixture_pack_signing_input) and their pins.
#pragma once

#include <string>

#include "support/TempFolder.h"
#include "support/TestProcess.h"

namespace signingscenes {

// The download token of the signed setup files and of the launchers that
// fetch them, and the exit code the setup program ends with.
constexpr const char* kToken = "Dl-Signed";
constexpr int kSetupExitCode = 7;
// The update token of the signed UPDATE packages: the agent tests' own
// (tests/win/agent/AgentScene.cpp).
constexpr const char* kUpdateToken = "Agent-Token-16";
// The update token of the signed package for the update cycle tests
// (tests/win/agent/CycleStepsTest.cpp).
constexpr const char* kCycleUpdateToken = "cycle-signed-token";

// A file of bin/signed.
inline std::string SignedPath(const std::string& name) { return testsupport::SiblingPath("signed\\" + name); }

inline std::string SignedBytes(const std::string& name) { return testsupport::ReadWholeFile(SignedPath(name)); }

// The pin openssl computed for key a, b or other.
inline std::string PinOf(const std::string& key) {
    std::string pin = SignedBytes(key + ".pin");
    while (!pin.empty() && (pin.back() == '\n' || pin.back() == '\r')) pin.pop_back();
    return pin;
}

}  // namespace signingscenes
