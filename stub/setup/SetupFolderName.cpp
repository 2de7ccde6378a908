#include "setup/SetupFolderName.h"

namespace StubSetup {

std::string SetupFolderName(const std::string& tempFolder, uint32_t packedFileDate) {
    if (tempFolder.empty()) return std::string();
    return tempFolder + "SETUP_" + std::to_string(packedFileDate & 0xFFFFu);
}

}  // namespace StubSetup
