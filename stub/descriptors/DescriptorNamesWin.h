// DescriptorNamesWin.h - module AUFiles, Win32 part: where the agent's two
// descriptor files are. Both lie in the agent folder (the running
// executable's folder); their names come from field 1 of the
// PackageDescriptor of the agent's own package (DescriptorNames.h).
//
// The folder and the descriptor are bound once per process: by
// BindDescriptorFiles (the entry sequence passes its own package
// information, tests a temporary folder), or else on first use from the
// running executable and the package appended to it.
#pragma once

#include <string>

namespace AUFiles {

// Binds the descriptor files to agentFolder (used as given, so it carries
// its trailing backslash) and to packageDescriptor (the PackageDescriptor
// list; only its field 1 is used).
void BindDescriptorFiles(const std::string& agentFolder, const std::string& packageDescriptor);

// Binds to the running executable's folder and to the PackageDescriptor of
// the package appended to it (empty when it carries none, which leaves the
// INFO path at the bare folder and every read at its default).
void BindToOwnExecutable();

// The agent folder with its trailing backslash (empty when the system
// cannot tell the executable's path).
std::string GetAgentFolder();

// The agent folder + the file name part of field 1: the INFO file.
std::string GetInfoFileName();

// The agent folder + that name without every extension + ".original": the
// ORIGINAL file.
std::string GetOriginalFileName();

}  // namespace AUFiles
