// Temporary folders and small file helpers for Windows tests.
#pragma once

#include <string>

namespace testsupport {

// A fresh, empty folder under the system temporary folder; it and everything
// in it is deleted when this goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, with a trailing backslash; empty when it could not be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Deletes a folder tree, read-only files included. Returns true when the
// folder is gone afterwards.
bool DeleteTree(const std::string& folder);

// Reads a whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Writes data to a new file. Returns false when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& data);

// True when the path names an existing file or folder.
bool PathExists(const std::string& path);

// The host folder (a Unix path, which Wine shows below drive Z:) that the
// environment variable `name` holds, as a Windows path with a trailing
// backslash; "" when the variable is unset or empty.
std::string HostFolderFromEnvironment(const char* name);

}  // namespace testsupport
