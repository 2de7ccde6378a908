#include "package/ByteSource.h"

#include <cstring>

#include "package/PackageFormat.h"

namespace {

// 64-bit positioning (packages and part files may pass 2 GB). mingw-w64's
// fseeko64/ftello64 work on the msvcrt.dll of every Windows version, unlike
// _fseeki64, which older msvcrt.dll versions lack.
bool SeekTo(std::FILE* file, int64_t offset, int origin) {
#ifdef _WIN32
    return fseeko64(file, offset, origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

int64_t Position(std::FILE* file) {
#ifdef _WIN32
    return ftello64(file);
#else
    return static_cast<int64_t>(ftello(file));
#endif
}

}  // namespace

ByteSource ByteSource::FromFile(const std::string& path) {
    ByteSource source;
    // msvcrt's fopen shares the file with other readers and writers.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return source;
    if (!SeekTo(file.get(), 0, SEEK_END)) return source;
    const int64_t end = Position(file.get());
    if (end < 0) return source;
    source.file_ = std::move(file);
    source.size_ = static_cast<int64_t>(end);
    source.open_ = true;
    return source;
}

ByteSource ByteSource::FromMemory(const std::string& bytes) {
    ByteSource source;
    source.memory_ = bytes;
    source.size_ = static_cast<int64_t>(bytes.size());
    source.open_ = true;
    return source;
}

size_t ByteSource::ReadAt(int64_t offset, void* out, size_t count) {
    if (!open_ || offset < 0 || offset >= size_ || count == 0) return 0;
    const uint64_t available = static_cast<uint64_t>(size_ - offset);
    const size_t n = available < count ? static_cast<size_t>(available) : count;
    if (!file_) {
        std::memcpy(out, memory_.data() + offset, n);
        return n;
    }
    // Reads that follow one another need no seek, which would also drop
    // stdio's buffer.
    if (offset != filePosition_) {
        std::clearerr(file_.get());
        filePosition_ = -1;
        if (!SeekTo(file_.get(), offset, SEEK_SET)) return 0;
    }
    const size_t got = std::fread(out, 1, n, file_.get());
    filePosition_ = got == n ? offset + static_cast<int64_t>(got) : -1;
    return got;
}

bool ByteSource::ReadExact(int64_t offset, void* out, size_t count) { return ReadAt(offset, out, count) == count; }

bool ByteSource::ReadU32(int64_t offset, uint32_t& value) {
    uint8_t b[4];
    if (!ReadExact(offset, b, sizeof b)) return false;
    value = PackageFormat::GetU32(b);
    return true;
}
