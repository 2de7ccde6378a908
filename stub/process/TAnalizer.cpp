#include "process/TAnalizer.h"

#include <unordered_map>

bool TAnalizer::Add(uintptr_t window, uintptr_t topOwner, bool titled, bool visible) {
    if (Count() >= kMaxWindows) return false;
    windows_.push_back(Facts{window, topOwner, titled, visible});
    scores_.clear();
    return true;
}

void TAnalizer::Score() {
    std::unordered_map<uintptr_t, int> indexOf;
    for (int i = Count() - 1; i >= 0; --i) indexOf[windows_[static_cast<std::size_t>(i)].window] = i;

    std::vector<int> owned(windows_.size(), 0);
    for (const Facts& facts : windows_) {
        const auto owner = indexOf.find(facts.topOwner);
        if (owner != indexOf.end()) ++owned[static_cast<std::size_t>(owner->second)];
    }

    scores_.assign(windows_.size(), 0);
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        // At most kMaxWindows x 4 + 3, well inside 16 bits.
        scores_[i] = static_cast<uint16_t>(owned[i] * 4 + (windows_[i].titled ? 2 : 0) + (windows_[i].visible ? 1 : 0));
    }
}

uintptr_t TAnalizer::WindowAt(int index) const {
    return index >= 0 && index < Count() ? windows_[static_cast<std::size_t>(index)].window : 0;
}

uint16_t TAnalizer::ScoreAt(int index) const {
    return index >= 0 && index < static_cast<int>(scores_.size()) ? scores_[static_cast<std::size_t>(index)] : 0;
}

uintptr_t TAnalizer::MainWindow() const {
    uintptr_t best = 0;
    uint16_t bestScore = 0;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
        if (scores_[i] > bestScore) {
            bestScore = scores_[i];
            best = windows_[i].window;
        }
    }
    return best;
}
