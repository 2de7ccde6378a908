// pelayout: moves the PE header of a Windows executable to file offset 256.
//
// A package appended to the launcher is found through a 64-bit offset kept
// in bytes 248..255 of the DOS stub, and the launcher counts as such only
// when its "PE" signature sits at offset 256. The GNU linker puts the NT
// headers at 128, so after linking this tool moves the NT headers and the
// section table to 256, fixes e_lfanew and clears 128..255. When the headers
// no longer fit into SizeOfHeaders, the header area grows by whole file
// alignment units and every file offset behind it is shifted.
//
// Usage: pelayout FILE   (rewrites FILE; a file already laid out this way is
// left alone). Built with the host compiler inside the Windows builds.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "RewriteFile.h"

namespace {

constexpr uint32_t kTargetOffset = 256;
constexpr uint32_t kFreeFieldStart = 248;  // bytes 248..255 stay 0

uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void AddIfSet(std::vector<uint8_t>& b, size_t at, uint32_t delta) {
    const uint32_t v = Get32(b, at);
    if (v != 0) Put32(b, at, v + delta);
}

// The header fields this tool reads or changes, as offsets into the file.
struct Layout {
    uint32_t ntOffset = 0;      // e_lfanew
    uint32_t sections = 0;      // NumberOfSections
    uint32_t optionalSize = 0;  // SizeOfOptionalHeader
    size_t optional = 0;        // start of the optional header
    size_t sectionTable = 0;
    size_t dataDirectories = 0;
    uint32_t directoryCount = 0;
    uint32_t headersLength = 0;  // signature + file header + optional header + section table

    size_t Directory(int index) const { return dataDirectories + 8 * static_cast<size_t>(index); }
};

bool Parse(const std::vector<uint8_t>& b, Layout& l, std::string& error) {
    if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z') return error = "not an executable (no \"MZ\")", false;
    l.ntOffset = Get32(b, 0x3C);
    if (l.ntOffset > b.size() - 24 || std::memcmp(&b[l.ntOffset], "PE\0\0", 4) != 0) {
        return error = "no PE signature at e_lfanew", false;
    }
    l.sections = Get16(b, l.ntOffset + 6);
    l.optionalSize = Get16(b, l.ntOffset + 20);
    l.optional = l.ntOffset + 24;
    l.sectionTable = l.optional + l.optionalSize;
    l.headersLength = 24 + l.optionalSize + 40 * l.sections;
    if (l.sectionTable + 40 * static_cast<size_t>(l.sections) > b.size()) return error = "truncated headers", false;
    const uint32_t magic = Get16(b, l.optional);
    if (magic == 0x10B) {
        l.directoryCount = Get32(b, l.optional + 92);
        l.dataDirectories = l.optional + 96;
    } else if (magic == 0x20B) {
        l.directoryCount = Get32(b, l.optional + 108);
        l.dataDirectories = l.optional + 112;
    } else {
        return error = "unknown optional header", false;
    }
    if (l.dataDirectories + 8 * static_cast<size_t>(l.directoryCount) > l.sectionTable) {
        return error = "bad data directory count", false;
    }
    return true;
}

// File offset of an RVA through the section table; 0 when no section holds it.
uint32_t FileOffsetOf(const std::vector<uint8_t>& b, const Layout& l, uint32_t rva) {
    for (uint32_t i = 0; i < l.sections; ++i) {
        const size_t s = l.sectionTable + 40 * static_cast<size_t>(i);
        const uint32_t va = Get32(b, s + 12);
        const uint32_t rawSize = Get32(b, s + 16);
        if (rva >= va && rva < va + rawSize) return Get32(b, s + 20) + (rva - va);
    }
    return 0;
}

// Grows SizeOfHeaders by delta bytes, shifting everything behind it.
bool GrowHeaders(std::vector<uint8_t>& b, const Layout& l, uint32_t delta, std::string& error) {
    const uint32_t sizeOfHeaders = Get32(b, l.optional + 60);
    const uint32_t newSize = sizeOfHeaders + delta;
    for (uint32_t i = 0; i < l.sections; ++i) {
        const size_t s = l.sectionTable + 40 * static_cast<size_t>(i);
        if (Get32(b, s + 12) < newSize) return error = "no room before the first section", false;
    }
    if (l.directoryCount > 4 && Get32(b, l.Directory(4)) != 0) return error = "the file is signed", false;

    // Debug directory entries hold file offsets of their data.
    if (l.directoryCount > 6) {
        const uint32_t rva = Get32(b, l.Directory(6));
        const uint32_t size = Get32(b, l.Directory(6) + 4);
        const uint32_t at = rva ? FileOffsetOf(b, l, rva) : 0;
        for (uint32_t entry = 0; at != 0 && entry + 28 <= size && at + entry + 28 <= b.size(); entry += 28) {
            AddIfSet(b, at + entry + 24, delta);
        }
    }
    for (uint32_t i = 0; i < l.sections; ++i) {
        const size_t s = l.sectionTable + 40 * static_cast<size_t>(i);
        AddIfSet(b, s + 20, delta);  // PointerToRawData
        AddIfSet(b, s + 24, delta);  // PointerToRelocations
        AddIfSet(b, s + 28, delta);  // PointerToLinenumbers
    }
    AddIfSet(b, l.ntOffset + 12, delta);  // PointerToSymbolTable
    Put32(b, l.optional + 60, newSize);
    b.insert(b.begin() + sizeOfHeaders, delta, 0);
    return true;
}

// The PE checksum: 16-bit one's-complement style sum of the file with the
// checksum field counted as 0, plus the file length.
uint32_t PeChecksum(const std::vector<uint8_t>& b, size_t checksumField) {
    uint64_t sum = 0;
    for (size_t i = 0; i < b.size(); i += 2) {
        if (i >= checksumField && i < checksumField + 4) continue;
        uint32_t word = b[i];
        if (i + 1 < b.size()) word |= b[i + 1] << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + b.size());
}

bool Relayout(std::vector<uint8_t>& b, std::string& error, bool& changed) {
    Layout l;
    if (!Parse(b, l, error)) return false;
    changed = false;
    if (l.ntOffset == kTargetOffset) {
        for (uint32_t i = kFreeFieldStart; i < kTargetOffset; ++i) {
            if (b[i] != 0) return error = "bytes 248..255 are in use", false;
        }
        return true;
    }
    if (l.ntOffset > kFreeFieldStart) return error = "the DOS stub reaches into bytes 248..255", false;

    const uint32_t fileAlignment = Get32(b, l.optional + 36);
    const uint32_t sizeOfHeaders = Get32(b, l.optional + 60);
    if (fileAlignment == 0 || sizeOfHeaders > b.size()) return error = "bad optional header", false;
    const uint32_t newEnd = kTargetOffset + l.headersLength;
    if (newEnd > sizeOfHeaders) {
        const uint32_t grown = (newEnd + fileAlignment - 1) / fileAlignment * fileAlignment;
        if (!GrowHeaders(b, l, grown - sizeOfHeaders, error)) return false;
    }
    const bool hadChecksum = Get32(b, l.optional + 64) != 0;

    std::memmove(&b[kTargetOffset], &b[l.ntOffset], l.headersLength);
    std::memset(&b[l.ntOffset], 0, kTargetOffset - l.ntOffset);
    Put32(b, 0x3C, kTargetOffset);

    const size_t checksumField = kTargetOffset + 24 + 64;
    if (hadChecksum) Put32(b, checksumField, PeChecksum(b, checksumField));
    changed = true;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pelayout FILE   (moves the PE header of FILE to offset 256)\n";
        return 2;
    }
    const std::string path = argv[1];
    std::vector<uint8_t> bytes;
    if (!RewriteFile::ReadAll(path, bytes)) {
        std::cerr << "pelayout: cannot read " << path << "\n";
        return 1;
    }
    std::string error;
    bool changed = false;
    if (!Relayout(bytes, error, changed)) {
        std::cerr << "pelayout: " << path << ": " << error << "\n";
        return 1;
    }
    if (!changed) return 0;
    if (!RewriteFile::ReplaceAll(path, bytes, "pelayout")) {
        std::cerr << "pelayout: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
