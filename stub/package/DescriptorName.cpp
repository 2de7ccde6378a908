#include "package/DescriptorName.h"

namespace DescriptorName {

std::string InfoNamePart(const std::string& field1, Utils::LeadByteTest isLead) {
    return Utils::ExtractFileName(field1, isLead);
}

std::string OriginalNamePart(const std::string& field1, Utils::LeadByteTest isLead) {
    // Cutting at the last "." until none is left ends at the first one; a
    // "." (0x2E) is never the trail byte of a double-byte character.
    const std::string name = InfoNamePart(field1, isLead);
    return name.substr(0, name.find('.')) + ".original";
}

}  // namespace DescriptorName
