#include "package/ByteSource.h"

#include <cstring>

#include "package/PackageFormat.h"

ByteSource ByteSource::FromFile(const std::string& path) {
    ByteSource source;
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!file->is_open()) return source;
    file->seekg(0, std::ios::end);
    const std::streamoff end = file->tellg();
    if (!*file || end < 0) return source;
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
    file_->clear();
    file_->seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    if (!*file_) return 0;
    file_->read(static_cast<char*>(out), static_cast<std::streamsize>(n));
    const std::streamsize got = file_->gcount();
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool ByteSource::ReadExact(int64_t offset, void* out, size_t count) {
    return ReadAt(offset, out, count) == count;
}

bool ByteSource::ReadU32(int64_t offset, uint32_t& value) {
    uint8_t b[4];
    if (!ReadExact(offset, b, sizeof b)) return false;
    value = PackageFormat::GetU32(b);
    return true;
}
