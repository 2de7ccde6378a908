#include "env/RunTimeDir.h"

#include <array>

namespace RunTimeDir {

namespace {

struct Slot {
    std::string definition;   // none in the launcher
    std::string value = "*";  // "*": not yet computed
};

std::array<Slot, 8>& Slots() {
    static std::array<Slot, 8> slots;
    return slots;
}

// A definition would name how to find the folder; the launcher is given
// none, and an empty definition yields the empty text.
std::string Evaluate(const std::string& definition) {
    (void)definition;
    return std::string();
}

}  // namespace

std::string GetRunTimeDir(int n) {
    if (n < 1 || n > 8) return std::string();
    Slot& slot = Slots()[static_cast<size_t>(n - 1)];
    if (slot.value == "*") slot.value = Evaluate(slot.definition);
    return slot.value;
}

}  // namespace RunTimeDir
