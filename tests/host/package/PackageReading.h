// Test helper (host and Windows tests): reads back the file records of a
// package carrier, the way the extraction engine walks them.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "package/ByteSource.h"
#include "package/PackageFormat.h"
#include "package/PackageHeader.h"

namespace packagetest {

struct Record {
    std::string head;     // the text before the first NUL
    std::string content;  // the bytes after it
    bool compressed = false;
};

// zlib-inflates a whole stream; false on any error.
inline bool Inflate(const std::string& in, std::string& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    out.clear();
    int status = Z_OK;
    char buffer[65536];
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

// Reads the records of one carrier: from InfoOffset, past `infoStrings`
// length-prefixed info strings, up to the header. False on damage.
inline bool ReadRecords(const std::string& fileBytes, int infoStrings, std::vector<Record>& records) {
    ByteSource file = ByteSource::FromMemory(fileBytes);
    const PackageHeader header = PackageHeader::Read(file);
    if (!header.HasPackageMagic()) return false;
    const int64_t headerStart = PackageHeader::PackageDataEnd(file) - header.HeaderLength();
    int64_t position = header.InfoOffset();
    for (int index = 0; position < headerStart; ++index) {
        uint32_t raw = 0;
        if (!file.ReadU32(position, raw)) return false;
        const int32_t length = static_cast<int32_t>(raw);
        const int64_t size = length < 0 ? -static_cast<int64_t>(length) : length;
        if (position + 4 + size > headerStart) return false;
        std::string body(static_cast<size_t>(size), '\0');
        if (size > 0 && !file.ReadExact(position + 4, &body[0], body.size())) return false;
        position += 4 + size;
        if (index < infoStrings) continue;
        Record record;
        record.compressed = length > 0;
        if (record.compressed && !Inflate(std::string(body), body)) return false;
        const size_t nul = body.find('\0');
        if (nul == std::string::npos) return false;
        record.head = body.substr(0, nul);
        record.content = body.substr(nul + 1);
        records.push_back(record);
    }
    return position == headerStart;
}

}  // namespace packagetest
