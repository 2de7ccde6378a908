/*
 * Joins the agent folder with the name parts from DescriptorName; no separator is inserted, so the
 * folder must already end in a backslash.
 */
#include "descriptors/DescriptorNames.h"

namespace AUFiles {

std::string InfoFilePath(const std::string& agentFolder, const std::string& field1, Utils::LeadByteTest isLead) {
    return agentFolder + DescriptorName::InfoNamePart(field1, isLead);
}

std::string OriginalFilePath(const std::string& agentFolder, const std::string& field1, Utils::LeadByteTest isLead) {
    return agentFolder + DescriptorName::OriginalNamePart(field1, isLead);
}

}  // namespace AUFiles
