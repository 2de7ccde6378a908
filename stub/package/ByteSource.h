// ByteSource.h - random-access reading of a package carrier, either a file
// or a memory buffer, so that every package parser also runs on bytes that
// tests build in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class ByteSource {
public:
    // A source that holds nothing (IsOpen false, Size 0).
    ByteSource() = default;

    // Opens the file for reading (other readers and writers may keep it
    // open). On failure the source holds nothing (IsOpen false).
    static ByteSource FromFile(const std::string& path);

    // Reads from a copy of the bytes.
    static ByteSource FromMemory(const std::string& bytes);

    ByteSource(ByteSource&&) = default;
    ByteSource& operator=(ByteSource&&) = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // True when a file was opened or a buffer given.
    bool IsOpen() const { return open_; }

    // Length in bytes; 0 when nothing is open.
    int64_t Size() const { return size_; }

    // Copies up to `count` bytes from `offset` into `out` and returns how
    // many were copied: fewer at the end of the data, 0 for a negative
    // offset, an offset at or past the end, or a failed read (the bytes of
    // `out` beyond the returned count are then unchanged).
    size_t ReadAt(int64_t offset, void* out, size_t count);

    // Reads exactly `count` bytes from `offset`; false (and `out` left in an
    // unspecified but valid state) when fewer are available.
    bool ReadExact(int64_t offset, void* out, size_t count);

    // Reads a little-endian 32-bit value; false (value untouched) when the
    // four bytes are not all available.
    bool ReadU32(int64_t offset, uint32_t& value);

private:
    // C stdio rather than a file stream: the stream library would be most of
    // the launcher's size.
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool open_ = false;
    int64_t size_ = 0;
    std::unique_ptr<std::FILE, FileCloser> file_;
    int64_t filePosition_ = -1;  // where the file stands after the last read; -1 unknown
    std::string memory_;
};
