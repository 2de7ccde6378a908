// DescriptorNames.h - module AUFiles, pure part: the paths of the agent's two
// descriptor files in the agent folder. Their names come from field 1 of the
// package's PackageDescriptor by the rule of package/DescriptorName.h (the
// one the package reader uses too). No <windows.h>.
#pragma once

#include <string>

#include "base/UtilsPath.h"
#include "package/DescriptorName.h"

namespace AUFiles {

// agentFolder (taken as given; callers pass it with its trailing backslash)
// followed by DescriptorName::InfoNamePart / OriginalNamePart of field1.
std::string InfoFilePath(const std::string& agentFolder, const std::string& field1,
                         Utils::LeadByteTest isLead = Utils::SystemLeadByte);
std::string OriginalFilePath(const std::string& agentFolder, const std::string& field1,
                             Utils::LeadByteTest isLead = Utils::SystemLeadByte);

}  // namespace AUFiles
