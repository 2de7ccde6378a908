// DescriptorName.h - module DescriptorName, pure: the one rule that turns
// field 1 of a package's PackageDescriptor (the published name of the INFO
// descriptor) into the names of the agent's two descriptor files. The
// package reader (TGFileInfo) and the agent's descriptor files (AUFiles)
// both take their names from here. No <windows.h>.
//
// The folder part of field 1 ends at its last "\", "/" or ":" (on Windows
// "/" separates folders too): the INFO file is fetched, stored and read
// under one name, 'web/App.info' giving 'App.info'. In a double-byte code
// page a "\" that is the second byte of a character is no separator, so both
// functions take the lead-byte test of base/UtilsPath.h.
#pragma once

#include <string>

#include "base/UtilsPath.h"

namespace DescriptorName {

// The text after the last "\", "/" or ":" of field1 that is not inside a
// double-byte character (Utils::ExtractFileName); the whole text when there
// is none.
std::string InfoNamePart(const std::string& field1, Utils::LeadByteTest isLead = Utils::SystemLeadByte);

// The name of the ORIGINAL file: InfoNamePart without every extension
// (everything from its first ".") plus ".original": 'MyApp.v2.info' gives
// 'MyApp.original', 'Product' gives 'Product.original'.
std::string OriginalNamePart(const std::string& field1, Utils::LeadByteTest isLead = Utils::SystemLeadByte);

}  // namespace DescriptorName
