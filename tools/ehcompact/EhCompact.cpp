// ehcompact: shrinks the unwind tables (.eh_frame) of a linked 32-bit
// Windows executable.
//
// The GNU linker copies the .eh_frame sections of its input files one after
// the other: every object file and every COMDAT function brings its own CIE
// (the common part of its entries), most of them equal, and the entries of
// functions the link discarded stay, pointing at no code (see
// tools/shippedlink). This tool rewrites the section in place with each
// distinct CIE once and only the entries (FDEs) of code in the file, followed
// by the zero terminator the unwinder stops at; the section's file data
// shrinks and the sections behind it move down in the file. Addresses in
// memory do not change: the section keeps its place and its virtual size
// (the loader fills the rest with zeros).
//
// Entries are moved, so their PC-relative pointers (the function start, the
// exception table, the personality routine) are recomputed; the tool
// refuses any other pointer form, 64-bit files, signed files and base
// relocations inside the section. After rewriting it parses the result again
// and compares each kept entry with the original: same code range, same
// instructions, same exception table, same CIE contents.
//
// The unwinder reads the table from the address the start-up code registers
// (__EH_FRAME_BEGIN__, the contribution of crtbegin.o) up to the first zero
// terminator; entries before that address or behind the terminator are never
// read. A stripped file no longer names that address, so the caller passes
// it (tools/shippedlink takes it from the link map): the bytes before it stay
// as they are, and the rewritten table starts there.
//
// Usage: ehcompact FILE BEGIN   (BEGIN: the address of __EH_FRAME_BEGIN__, in
// hex; rewrites FILE; a file with nothing to drop is left alone). Built with
// the host compiler inside the Windows builds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "RewriteFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Get16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Get32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr uint8_t kOmit = 0xFF;

struct Section {
    size_t header = 0;  // offset of its entry in the section table
    std::string name;
    uint32_t virtualSize = 0, rva = 0, rawSize = 0, rawPointer = 0, characteristics = 0;
};

struct Pe {
    size_t ntOffset = 0, optional = 0;
    uint32_t imageBase = 0, fileAlignment = 0;
    size_t dataDirectories = 0;
    uint32_t directoryCount = 0;
    std::vector<Section> sections;
};

bool ParsePe(const Bytes& b, Pe& pe, std::string& error) {
    if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z') return error = "not an executable (no \"MZ\")", false;
    pe.ntOffset = Get32(b, 0x3C);
    if (pe.ntOffset > b.size() - 24 || std::memcmp(&b[pe.ntOffset], "PE\0\0", 4) != 0) {
        return error = "no PE signature", false;
    }
    const uint32_t count = Get16(b, pe.ntOffset + 6);
    const uint32_t optionalSize = Get16(b, pe.ntOffset + 20);
    pe.optional = pe.ntOffset + 24;
    if (pe.optional + 96 > b.size() || Get16(b, pe.optional) != 0x10B) return error = "not a 32-bit executable", false;
    pe.imageBase = Get32(b, pe.optional + 28);
    pe.fileAlignment = Get32(b, pe.optional + 36);
    pe.directoryCount = Get32(b, pe.optional + 92);
    pe.dataDirectories = pe.optional + 96;
    const size_t table = pe.optional + optionalSize;
    if (pe.fileAlignment == 0 || table + 40 * static_cast<size_t>(count) > b.size() ||
        pe.dataDirectories + 8 * static_cast<size_t>(pe.directoryCount) > table) {
        return error = "bad headers", false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Section s;
        s.header = table + 40 * static_cast<size_t>(i);
        s.name.assign(reinterpret_cast<const char*>(&b[s.header]),
                      strnlen(reinterpret_cast<const char*>(&b[s.header]), 8));
        s.virtualSize = Get32(b, s.header + 8);
        s.rva = Get32(b, s.header + 12);
        s.rawSize = Get32(b, s.header + 16);
        s.rawPointer = Get32(b, s.header + 20);
        s.characteristics = Get32(b, s.header + 36);
        if (s.rawPointer + static_cast<uint64_t>(s.rawSize) > b.size())
            return error = "section data beyond the file", false;
        // A long name ("/N") is at offset N of the string table of a file
        // that still has its symbols.
        const uint32_t symbols = Get32(b, pe.ntOffset + 12), symbolCount = Get32(b, pe.ntOffset + 16);
        if (s.name.size() > 1 && s.name[0] == '/' && symbols != 0) {
            const uint64_t at = symbols + 18ull * symbolCount + std::strtoul(s.name.c_str() + 1, nullptr, 10);
            if (at < b.size()) s.name = reinterpret_cast<const char*>(&b[at]);  // NUL-terminated table
        }
        pe.sections.push_back(s);
    }
    return true;
}

// ---- The .eh_frame contents -------------------------------------------------

struct Cie {
    size_t offset = 0, length = 0;  // entry start and whole size (with the length field)
    bool hasAugmentationData = false;
    uint8_t fdeEncoding = 0, lsdaEncoding = kOmit;
    size_t personalityField = 0;  // entry-relative; 0: none
    uint8_t personalityEncoding = kOmit;
    uint32_t personality = 0;  // decoded target
    Bytes key;                 // contents with the personality pointer decoded
};

struct Fde {
    size_t offset = 0, length = 0;
    size_t cie = 0;  // offset of its CIE
    uint32_t pcBegin = 0, pcRange = 0;
    size_t lsdaField = 0;  // entry-relative; 0: none
    uint32_t lsda = 0;
};

struct Frames {
    std::map<size_t, Cie> cies;
    std::vector<Fde> fdes;
};

bool ReadUleb(const Bytes& b, size_t& at, size_t end, uint64_t& value) {
    value = 0;
    for (int shift = 0; at < end && shift < 64; shift += 7) {
        const uint8_t byte = b[at++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

// A pointer of 4 bytes, absolute or PC-relative, possibly indirect: the only
// forms this tool can move. A stored 0 means "none" in every form.
bool SupportedPointer(uint8_t encoding) {
    const uint8_t format = encoding & 0x0F, application = encoding & 0x70;
    return (format == 0x00 || format == 0x03 || format == 0x0B) && application == 0x10;
}

uint32_t Decode(uint32_t stored, uint32_t fieldAddress) { return stored == 0 ? 0 : stored + fieldAddress; }
uint32_t Encode(uint32_t target, uint32_t fieldAddress) { return target == 0 ? 0 : target - fieldAddress; }

// The value an indirect personality pointer leads to: each object file has
// its own cell holding the routine's address, and CIEs whose cells hold the
// same address are the same. Set by Compact; 0 when the cell is not in the file.
const Bytes* gFile = nullptr;
const struct Pe* gPe = nullptr;
uint32_t CellValue(uint32_t address);

bool ParseCie(const Bytes& d, size_t at, size_t end, uint32_t base, Cie& c, std::string& error) {
    c.offset = at;
    c.length = end - at;
    size_t p = at + 8;
    if (p >= end) return error = "short CIE", false;
    const uint8_t version = d[p++];
    const size_t augmentationAt = p;
    while (p < end && d[p] != 0) ++p;
    if (p >= end) return error = "bad CIE augmentation", false;
    const std::string augmentation(reinterpret_cast<const char*>(&d[augmentationAt]), p - augmentationAt);
    ++p;
    uint64_t value = 0;
    if (!ReadUleb(d, p, end, value) || !ReadUleb(d, p, end, value)) return error = "bad CIE", false;  // alignments
    if (version == 1) {
        ++p;
    } else if (!ReadUleb(d, p, end, value)) {
        return error = "bad CIE", false;
    }
    if (!augmentation.empty()) {
        if (augmentation[0] != 'z') return error = "unknown CIE augmentation " + augmentation, false;
        c.hasAugmentationData = true;
        if (!ReadUleb(d, p, end, value)) return error = "bad CIE", false;
        for (size_t i = 1; i < augmentation.size(); ++i) {
            if (p >= end) return error = "short CIE augmentation", false;
            switch (augmentation[i]) {
                case 'P':
                    c.personalityEncoding = d[p++];
                    if (!SupportedPointer(c.personalityEncoding) || p + 4 > end) {
                        return error = "unsupported personality pointer", false;
                    }
                    c.personalityField = p - at;
                    c.personality = Decode(Get32(d, p), base + static_cast<uint32_t>(p));
                    p += 4;
                    break;
                case 'L':
                    c.lsdaEncoding = d[p++];
                    break;
                case 'R':
                    c.fdeEncoding = d[p++];
                    break;
                case 'S':
                    break;
                default:
                    return error = "unknown CIE augmentation " + augmentation, false;
            }
        }
    }
    if (!SupportedPointer(c.fdeEncoding)) return error = "unsupported FDE pointer encoding", false;
    if (c.lsdaEncoding != kOmit && !SupportedPointer(c.lsdaEncoding)) return error = "unsupported LSDA encoding", false;
    c.key.assign(d.begin() + static_cast<long>(at + 4), d.begin() + static_cast<long>(end));
    if (c.personalityField != 0) {
        const bool indirect = (c.personalityEncoding & 0x80) != 0;
        const uint32_t routine = indirect ? CellValue(c.personality) : c.personality;
        if (indirect && routine == 0) return error = "personality cell outside the file", false;
        Put32(c.key, c.personalityField - 4, routine);
    }
    return true;
}

// Reads the entries of data (placed at address base) up to the zero terminator
// or the end of the data.
bool ParseFrames(const Bytes& d, uint32_t base, Frames& f, std::string& error) {
    size_t at = 0;
    while (at + 4 <= d.size()) {
        const uint32_t length = Get32(d, at);
        if (length == 0) break;
        if (length == 0xFFFFFFFF || length < 4 || at + 4 + length > d.size()) return error = "bad entry length", false;
        const size_t end = at + 4 + length;
        const uint32_t id = Get32(d, at + 4);
        if (id == 0) {
            Cie c;
            if (!ParseCie(d, at, end, base, c, error)) return false;
            f.cies[at] = c;
        } else {
            Fde e;
            e.offset = at;
            e.length = end - at;
            if (id > at + 4) return error = "FDE before its CIE", false;
            e.cie = at + 4 - id;
            const auto cie = f.cies.find(e.cie);
            if (cie == f.cies.end()) return error = "FDE without a CIE", false;
            if (at + 16 > end) return error = "short FDE", false;
            e.pcBegin = Decode(Get32(d, at + 8), base + static_cast<uint32_t>(at + 8));
            e.pcRange = Get32(d, at + 12);
            if (cie->second.hasAugmentationData) {
                size_t p = at + 16;
                uint64_t augmentationLength = 0;
                if (!ReadUleb(d, p, end, augmentationLength)) return error = "bad FDE", false;
                if (cie->second.lsdaEncoding != kOmit) {
                    if (augmentationLength < 4 || p + 4 > end) return error = "bad FDE", false;
                    e.lsdaField = p - at;
                    e.lsda = Decode(Get32(d, p), base + static_cast<uint32_t>(p));
                }
            }
            f.fdes.push_back(e);
        }
        at = end;
    }
    return true;
}

// What must stay the same for a kept entry.
Bytes Meaning(const Bytes& d, const Frames& f, const Fde& e) {
    const Cie& c = f.cies.at(e.cie);
    Bytes m = c.key;
    const uint32_t values[3] = {e.pcBegin, e.pcRange, e.lsda};
    for (uint32_t v : values) {
        for (int i = 0; i < 4; ++i) m.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // The rest of the FDE after pc_range, with the LSDA pointer left out.
    for (size_t i = e.offset + 16; i < e.offset + e.length; ++i) {
        if (e.lsdaField != 0 && i >= e.offset + e.lsdaField && i < e.offset + e.lsdaField + 4) continue;
        m.push_back(d[i]);
    }
    return m;
}

uint32_t CellValue(uint32_t address) {
    for (const Section& s : gPe->sections) {
        const uint32_t start = gPe->imageBase + s.rva;
        if (address >= start && address - start + 4 <= s.rawSize)
            return Get32(*gFile, s.rawPointer + (address - start));
    }
    return 0;
}

bool InCode(const Pe& pe, uint32_t address) {
    for (const Section& s : pe.sections) {
        if ((s.characteristics & 0x20000020) == 0) continue;  // code / executable
        const uint32_t start = pe.imageBase + s.rva;
        if (address >= start && address - start < s.virtualSize) return true;
    }
    return false;
}

bool Compact(Bytes& b, uint32_t begin, std::string& error, bool& changed) {
    changed = false;
    Pe pe;
    if (!ParsePe(b, pe, error)) return false;
    const Section* eh = nullptr;
    for (const Section& s : pe.sections) {
        if (s.name == ".eh_fram" || s.name == ".eh_frame") eh = &s;
    }
    if (eh == nullptr) return error = "no .eh_frame section", false;
    gFile = &b;
    gPe = &pe;
    if (pe.directoryCount > 4 && Get32(b, pe.dataDirectories + 4 * 8) != 0) return error = "the file is signed", false;

    // Base relocations would name addresses inside the moved entries.
    if (pe.directoryCount > 5) {
        const uint32_t rva = Get32(b, pe.dataDirectories + 5 * 8), size = Get32(b, pe.dataDirectories + 5 * 8 + 4);
        const Section* holder = nullptr;
        for (const Section& s : pe.sections) {
            if (rva >= s.rva && rva < s.rva + s.rawSize) holder = &s;
        }
        if (rva != 0 && holder == nullptr) return error = "base relocations outside the file", false;
        size_t at = holder ? holder->rawPointer + (rva - holder->rva) : 0;
        const size_t end = at + size;
        while (holder != nullptr && at + 8 <= end && at + 8 <= b.size()) {
            const uint32_t page = Get32(b, at), blockSize = Get32(b, at + 4);
            if (blockSize < 8 || at + blockSize > b.size()) return error = "bad base relocations", false;
            for (size_t e = at + 8; e + 2 <= at + blockSize; e += 2) {
                const uint32_t entry = Get16(b, e);
                const uint32_t target = page + (entry & 0xFFF);
                if ((entry >> 12) != 0 && target >= eh->rva && target < eh->rva + eh->virtualSize) {
                    return error = "a base relocation points into .eh_frame", false;
                }
            }
            at += blockSize;
        }
    }

    const size_t used = eh->virtualSize < eh->rawSize ? eh->virtualSize : eh->rawSize;
    if (begin < pe.imageBase + eh->rva || begin - (pe.imageBase + eh->rva) >= used || begin % 4 != 0) {
        return error = "the table start is not inside .eh_frame", false;
    }
    const size_t skipped = begin - (pe.imageBase + eh->rva);
    const uint32_t base = begin;
    const Bytes old(b.begin() + eh->rawPointer + static_cast<long>(skipped),
                    b.begin() + eh->rawPointer + static_cast<long>(used));
    Frames frames;
    if (!ParseFrames(old, base, frames, error)) return false;

    // The new contents: each distinct CIE once, before its first user.
    Bytes fresh;
    std::map<Bytes, size_t> cieAt;  // CIE contents -> new offset
    std::vector<Bytes> kept;
    for (const Fde& e : frames.fdes) {
        if (!InCode(pe, e.pcBegin)) continue;
        const Cie& c = frames.cies.at(e.cie);
        auto found = cieAt.find(c.key);
        if (found == cieAt.end()) {
            const size_t at = fresh.size();
            fresh.insert(fresh.end(), old.begin() + static_cast<long>(c.offset),
                         old.begin() + static_cast<long>(c.offset + c.length));
            if (c.personalityField != 0) {
                const size_t field = at + c.personalityField;
                Put32(fresh, field, Encode(c.personality, base + static_cast<uint32_t>(field)));
            }
            found = cieAt.emplace(c.key, at).first;
        }
        const size_t at = fresh.size();
        fresh.insert(fresh.end(), old.begin() + static_cast<long>(e.offset),
                     old.begin() + static_cast<long>(e.offset + e.length));
        Put32(fresh, at + 4, static_cast<uint32_t>(at + 4 - found->second));
        Put32(fresh, at + 8, Encode(e.pcBegin, base + static_cast<uint32_t>(at + 8)));
        if (e.lsdaField != 0) {
            const size_t field = at + e.lsdaField;
            Put32(fresh, field, Encode(e.lsda, base + static_cast<uint32_t>(field)));
        }
        kept.push_back(Meaning(old, frames, e));
    }
    fresh.insert(fresh.end(), 4, 0);  // the terminator

    // The check: the new contents say the same about every kept entry.
    Frames again;
    if (!ParseFrames(fresh, base, again, error)) return error = "rewritten .eh_frame does not parse: " + error, false;
    if (again.fdes.size() != kept.size()) return error = "rewritten .eh_frame lost entries", false;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (Meaning(fresh, again, again.fdes[i]) != kept[i]) return error = "rewritten .eh_frame differs", false;
    }

    fresh.insert(fresh.begin(), b.begin() + eh->rawPointer, b.begin() + eh->rawPointer + static_cast<long>(skipped));
    const uint32_t align = pe.fileAlignment;
    const uint32_t newRaw = static_cast<uint32_t>((fresh.size() + align - 1) / align * align);
    if (newRaw >= eh->rawSize) return true;
    const uint32_t shift = eh->rawSize - newRaw;
    fresh.resize(newRaw, 0);

    const uint32_t ehPointer = eh->rawPointer;
    const uint32_t ehRaw = eh->rawSize;
    Bytes out(b.begin(), b.begin() + ehPointer);
    out.insert(out.end(), fresh.begin(), fresh.end());
    out.insert(out.end(), b.begin() + ehPointer + ehRaw, b.end());
    for (const Section& s : pe.sections) {
        if (s.header == eh->header) {
            Put32(out, s.header + 16, newRaw);
        } else if (s.rawPointer > ehPointer) {
            Put32(out, s.header + 20, s.rawPointer - shift);
        }
    }
    const uint32_t symbols = Get32(out, pe.ntOffset + 12);
    if (symbols > ehPointer) Put32(out, pe.ntOffset + 12, symbols - shift);
    const uint32_t initialized = Get32(out, pe.optional + 8);
    if (initialized >= shift) Put32(out, pe.optional + 8, initialized - shift);
    const size_t checksumField = pe.optional + 64;
    if (Get32(out, checksumField) != 0) {
        uint64_t sum = 0;
        for (size_t i = 0; i < out.size(); i += 2) {
            if (i >= checksumField && i < checksumField + 4) continue;
            uint32_t word = out[i];
            if (i + 1 < out.size()) word |= out[i + 1] << 8;
            sum += word;
            sum = (sum & 0xFFFF) + (sum >> 16);
        }
        sum = (sum & 0xFFFF) + (sum >> 16);
        Put32(out, checksumField, static_cast<uint32_t>(sum + out.size()));
    }
    b.swap(out);
    changed = true;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long begin = argc == 3 ? std::strtoul(argv[2], &end, 16) : 0;
    if (argc != 3 || end == argv[2] || *end != 0 || begin == 0 || begin > 0xFFFFFFFFul) {
        std::cerr << "usage: ehcompact FILE BEGIN   (shrinks the .eh_frame section of FILE; BEGIN: the hex\n"
                     "       address of __EH_FRAME_BEGIN__)\n";
        return 2;
    }
    const std::string path = argv[1];
    Bytes bytes;
    if (!RewriteFile::ReadAll(path, bytes)) {
        std::cerr << "ehcompact: cannot read " << path << "\n";
        return 1;
    }
    std::string error;
    bool changed = false;
    if (!Compact(bytes, static_cast<uint32_t>(begin), error, changed)) {
        std::cerr << "ehcompact: " << path << ": " << error << "\n";
        return 1;
    }
    if (!changed) return 0;
    if (!RewriteFile::ReplaceAll(path, bytes, "ehcompact")) {
        std::cerr << "ehcompact: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
