// Der.h - reading ASN.1 DER, the encoding of certificates and of the
// signature block of a signed program file.
//
// Only the definite-length forms DER allows are accepted (a length in the
// fewest bytes, no indefinite length), and every item must lie inside its
// parent: a reader never looks past the bytes it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Der {

// Tags used by the readers of this project.
constexpr uint8_t kInteger = 0x02;
constexpr uint8_t kBitString = 0x03;
constexpr uint8_t kOctetString = 0x04;
constexpr uint8_t kNull = 0x05;
constexpr uint8_t kOid = 0x06;
constexpr uint8_t kSequence = 0x30;
constexpr uint8_t kSet = 0x31;
// Context-specific constructed [0] and [1].
constexpr uint8_t kContext0 = 0xA0;
constexpr uint8_t kContext1 = 0xA1;

// One item: its tag, the whole encoding (tag, length, contents) and where
// the contents start within it. Both point into the reader's bytes.
struct Item {
    uint8_t tag = 0;
    const uint8_t* whole = nullptr;
    size_t wholeSize = 0;
    const uint8_t* contents = nullptr;
    size_t contentsSize = 0;

    // The whole encoding / the contents as bytes.
    std::string Whole() const { return std::string(reinterpret_cast<const char*>(whole), wholeSize); }
    std::string Contents() const { return std::string(reinterpret_cast<const char*>(contents), contentsSize); }
};

// Walks the items that follow each other in a range of bytes (the contents
// of a SEQUENCE or SET, or a whole buffer).
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit Reader(const Item& parent) : data_(parent.contents), size_(parent.contentsSize) {}

    // True when every byte has been read.
    bool AtEnd() const { return position_ == size_; }

    // Reads the next item into `item` and moves past it. False (nothing
    // moved, `item` unspecified) at the end or when the next bytes are no
    // well-formed single-byte-tag DER item inside the range.
    bool Next(Item& item);

    // Next with the given tag; false (nothing moved) when the tag differs.
    bool Next(uint8_t tag, Item& item);

    // Next only when its tag is `tag`; false (nothing moved) otherwise, so
    // that an OPTIONAL item can be skipped.
    bool NextIf(uint8_t tag, Item& item) { return Peek() == tag && Next(tag, item); }

    // Tag of the next item; 0 at the end.
    uint8_t Peek() const { return position_ < size_ ? data_[position_] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// Reads the one item that makes up the whole of `bytes`; false when the
// bytes are no such item or hold more after it.
bool ReadWhole(const std::string& bytes, Item& item);

// True when `item` is an OBJECT IDENTIFIER whose contents equal `oid` (the
// encoded contents bytes, for example "\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02").
bool IsOid(const Item& item, const std::string& oid);

}  // namespace Der
