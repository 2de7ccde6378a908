#include "package/DescriptorName.h"

namespace DescriptorName {

std::string InfoNamePart(const std::string& field1, Utils::LeadByteTest isLead) {
    size_t start = 0;
    for (size_t i = 0; i < field1.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field1[i]);
        if (isLead != nullptr && isLead(c) && i + 1 < field1.size()) {
            ++i;  // the trail byte may be 0x5C and is no separator
        } else if (c == '\\' || c == ':') {
            start = i + 1;
        }
    }
    return field1.substr(start);
}

std::string OriginalNamePart(const std::string& field1, Utils::LeadByteTest isLead) {
    // Cutting at the last "." until none is left ends at the first one; a
    // "." (0x2E) is never the trail byte of a double-byte character.
    const std::string name = InfoNamePart(field1, isLead);
    return name.substr(0, name.find('.')) + ".original";
}

}  // namespace DescriptorName
