/*
 * Keeps one process-wide binding of the agent folder and descriptor field 1, and builds both
 * descriptor paths from it on each request. Any getter binds to the running executable when
 * nothing has been bound yet.
 */
#include "descriptors/DescriptorNamesWin.h"

#include "base/Utils.h"
#include "base/VSUB.h"
#include "descriptors/DescriptorNames.h"
#include "package/TGFileInfo.h"

namespace AUFiles {

namespace {

struct Binding {
    bool bound = false;
    std::string agentFolder;
    std::string infoField;  // field 1 of the PackageDescriptor
};

Binding& State() {
    static Binding binding;
    return binding;
}

const Binding& Current() {
    if (!State().bound) BindToOwnExecutable();
    return State();
}

}  // namespace

// bound is set first, and a later call simply replaces the earlier binding; only field 1 of the
// descriptor list is kept.
void BindDescriptorFiles(const std::string& agentFolder, const std::string& packageDescriptor) {
    Binding& binding = State();
    binding.bound = true;
    binding.agentFolder = agentFolder;
    binding.infoField = SUB::Get(packageDescriptor, 1, "");
}

void BindToOwnExecutable() {
    BindDescriptorFiles(Utils::GetExeFolder(true), TGFileInfo(Utils::GetExePath()).PackageDescriptor());
}

std::string GetAgentFolder() { return Current().agentFolder; }

std::string GetInfoFileName() {
    const Binding& binding = Current();
    return InfoFilePath(binding.agentFolder, binding.infoField);
}

std::string GetOriginalFileName() {
    const Binding& binding = Current();
    return OriginalFilePath(binding.agentFolder, binding.infoField);
}

}  // namespace AUFiles
