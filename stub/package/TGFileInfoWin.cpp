// The Win32 part of TGFileInfo: the cluster size of a drive.
#include <windows.h>

#include "package/TGFileInfo.h"

double TGFileInfo::SpaceRequired(const std::string& path) const {
    const std::string root = path.substr(0, 3);
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD totalClusters = 0;
    uint64_t clusterSize = 0;
    if (GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) {
        clusterSize = static_cast<uint64_t>(sectorsPerCluster) * bytesPerSector;
    }
    return SpaceForClusterSize(clusterSize);
}
