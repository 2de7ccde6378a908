// Reading a program file whole and writing it back, shared by the host tools
// that patch a linked program in place (pelayout, ehcompact).
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace RewriteFile {

// Reads the whole file at path into bytes. Returns false when the file cannot
// be opened or is empty; bytes is then empty.
inline bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || bytes.empty()) {
        bytes.clear();
        return false;
    }
    return true;
}

// Replaces the file at path by bytes. The bytes go to path + "." + tag + "~"
// first and are renamed over path, so a failed write never leaves a half
// written program behind. Returns false when writing or renaming fails; the
// temporary file is then removed and path keeps its old contents.
inline bool ReplaceAll(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& tag) {
    const std::string temp = path + "." + tag + "~";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace RewriteFile
