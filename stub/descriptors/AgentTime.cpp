#include "descriptors/AgentTime.h"

namespace AUFiles {

int64_t AgentSecondsOf(const Utils::DateTimeFields& localTime) { return Utils::FieldsToAgentSeconds(localTime); }

std::string ReadableAgentTime(int64_t seconds) { return Utils::FormatDateMonTime(seconds); }

std::string CompanionKey(const std::string& key) { return "__" + key; }

std::vector<std::pair<std::string, std::string>> SecondCountEntries(const std::string& key, int64_t seconds) {
    return {{key, std::to_string(seconds)}, {CompanionKey(key), ReadableAgentTime(seconds)}};
}

}  // namespace AUFiles
