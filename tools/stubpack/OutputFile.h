// OutputFile.h - a file written under a temporary name (its final name plus
// ".stubpack~") and renamed to its final name only when the caller says so;
// a file never renamed is deleted when this goes away, so a failed run
// leaves no half-written output behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace Stubpack {

class OutputFile {
public:
    explicit OutputFile(std::string finalPath);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Each returns false with a message in `error` when the file system
    // refuses; the temporary file is then of no further use.

    // Creates the temporary file, replacing one left over from before.
    bool Open(std::string& error);
    // Appends bytes.
    bool Write(const std::string& bytes, std::string& error);
    // Appends the whole file at path.
    bool CopyFrom(const std::string& path, std::string& error);
    // Closes the temporary file; Patch and Rename follow.
    bool Close(std::string& error);
    // Overwrites count bytes at offset of the closed file.
    bool Patch(int64_t offset, const uint8_t* bytes, size_t count, std::string& error);
    // Renames the closed file to its final name, replacing an existing file.
    bool Rename(std::string& error);

    const std::string& FinalPath() const { return final_; }
    const std::string& TempPath() const { return temp_; }
    // Bytes written so far.
    int64_t Size() const { return size_; }

private:
    std::string final_;
    std::string temp_;
    std::ofstream out_;
    int64_t size_ = 0;
    bool renamed_ = false;
};

}  // namespace Stubpack
