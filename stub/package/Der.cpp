#include "package/Der.h"

#include <cstring>

namespace Der {

bool Reader::Next(Item& item) {
    if (position_ >= size_) return false;
    const size_t left = size_ - position_;
    const uint8_t* at = data_ + position_;
    // Multi-byte tags (low bits all set) never occur in the structures read
    // here.
    if ((at[0] & 0x1F) == 0x1F || left < 2) return false;
    size_t header = 2;
    size_t length = at[1];
    if (length & 0x80) {
        const size_t count = length & 0x7F;
        // 0x80 is the indefinite length, which DER forbids; four length
        // bytes are more than any file this reads.
        if (count == 0 || count > 4 || left < 2 + count) return false;
        length = 0;
        for (size_t i = 0; i < count; ++i) length = (length << 8) | at[2 + i];
        // The fewest bytes: no leading zero byte, no long form below 128.
        if (at[2] == 0 || length < 0x80) return false;
        header += count;
    }
    if (length > left - header) return false;
    item.tag = at[0];
    item.whole = at;
    item.wholeSize = header + length;
    item.contents = at + header;
    item.contentsSize = length;
    position_ += item.wholeSize;
    return true;
}

bool Reader::Next(uint8_t tag, Item& item) {
    if (Peek() != tag) return false;
    return Next(item);
}

bool ReadWhole(const std::string& bytes, Item& item) {
    Reader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return reader.Next(item) && reader.AtEnd();
}

bool IsOid(const Item& item, const std::string& oid) {
    return item.tag == kOid && item.contentsSize == oid.size() &&
           std::memcmp(item.contents, oid.data(), oid.size()) == 0;
}

}  // namespace Der
