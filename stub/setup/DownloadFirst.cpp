#include "setup/DownloadFirst.h"

#include "base/Utils.h"

namespace StubSetup {

void DownloadFirstSetup(const std::string&, const std::string&) {
    Utils::TraceLine("DownloadFirstSetup() --- not available in this build");
}

}  // namespace StubSetup
