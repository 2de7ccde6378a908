// DescriptorNames.h - module AUFiles, pure part: the names of the agent's two
// descriptor files, derived from field 1 of the package's PackageDescriptor
// (the INFO file's published name). No <windows.h>.
//
// The folder part of field 1 ends at its last "\" or ":"; a "/" is not taken
// as a separator. In a double-byte code page a "\" that is the second byte
// of a character is no separator, so every function takes the lead-byte
// test of base/UtilsPath.h.
#pragma once

#include <string>

#include "base/UtilsPath.h"

namespace AUFiles {

// The text after the last "\" or ":" of field1 that is not inside a
// double-byte character; the whole text when there is none.
std::string DescriptorNamePart(const std::string& field1, Utils::LeadByteTest isLead = Utils::SystemLeadByte);

// The name of the ORIGINAL file: DescriptorNamePart without every extension
// (everything from its first ".") plus ".original": 'MyApp.v2.info' gives
// 'MyApp.original', 'Product' gives 'Product.original'.
std::string OriginalNamePart(const std::string& field1, Utils::LeadByteTest isLead = Utils::SystemLeadByte);

// agentFolder (taken as given; callers pass it with its trailing backslash)
// followed by DescriptorNamePart / OriginalNamePart of field1.
std::string InfoFilePath(const std::string& agentFolder, const std::string& field1,
                         Utils::LeadByteTest isLead = Utils::SystemLeadByte);
std::string OriginalFilePath(const std::string& agentFolder, const std::string& field1,
                             Utils::LeadByteTest isLead = Utils::SystemLeadByte);

}  // namespace AUFiles
