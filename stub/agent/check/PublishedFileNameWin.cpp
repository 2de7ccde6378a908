/*
 * Gathers the agent's own file names from its descriptor and its running process, and applies
 * PublishedFileName to the INFO data's update name; the names are read anew on each call.
 */
#include "agent/check/PublishedFileNameWin.h"

#include "agent/core/AgentStateWin.h"
#include "base/Utils.h"
#include "base/UtilsPath.h"
#include "descriptors/DescriptorNamesWin.h"
#include "descriptors/DescriptorValues.h"

namespace StubAU {

AgentOwnNames OwnAgentNames() {
    AgentOwnNames own;
    own.AgentFile = AgentPackageField(2);
    own.RunningFile = Utils::ExtractFileName(Utils::GetExePath());
    own.InfoFile = Utils::ExtractFileName(AUFiles::GetInfoFileName());
    own.OriginalFile = Utils::ExtractFileName(AUFiles::GetOriginalFileName());
    return own;
}

std::string UpdateFileName() { return PublishedFileName(AUFiles::Info::NameOfUpdateFile(), OwnAgentNames()); }

}  // namespace StubAU
