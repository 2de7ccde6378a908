/*
 * Parses an extended dialog template through a cursor that checks each read against the block
 * size. The header, menu, class, caption and optional font come first, then count items, each on a
 * DWORD boundary. An overrun latches a failure flag and yields zeros, so parsing runs straight on
 * and the flag is checked once at the end.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace updatertest {
namespace {

class Reader {
public:
    Reader(const void* data, size_t size) : data_(static_cast<const BYTE*>(data)), size_(size) {}
    bool ok() const { return ok_; }

    template <typename T>
    T Read() {
        T value{};
        // On overrun the offset stays put and ok_ is never reset, so one failure makes the whole
        // parse fail.
        if (offset_ + sizeof(T) > size_) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    std::wstring ReadString() {
        std::wstring text;
        for (;;) {
            const WCHAR c = Read<WCHAR>();
            if (!ok_ || c == 0) return text;
            text += c;
        }
    }

    // A name or an ordinal: 0 for none, 0xFFFF plus the ordinal, or a string.
    void ReadNameOrOrdinal(WORD* ordinal, std::wstring* name) {
        const WORD first = Read<WORD>();
        // The first WORD of a name is already its first character, so it is put back in front of
        // the rest; for 0 the outputs are left untouched.
        if (first == 0xFFFF) {
            *ordinal = Read<WORD>();
        } else if (first != 0) {
            *name = static_cast<WCHAR>(first) + ReadString();
        }
    }

    // Rounds up to a multiple of 4: offset 5 becomes 8, and 8 stays 8.
    void AlignToDword() { offset_ = (offset_ + 3) & ~static_cast<size_t>(3); }
    void Skip(size_t bytes) {
        if (offset_ + bytes > size_) ok_ = false;
        offset_ += bytes;
    }

private:
    const BYTE* data_;
    size_t size_;
    size_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace

bool ParseDialogTemplateEx(const void* data, size_t size, DialogTemplate* dialog) {
    Reader in(data, size);
    // Version 1 followed by 0xFFFF marks the extended form; anything else is rejected before
    // further reads.
    if (in.Read<WORD>() != 1 || in.Read<WORD>() != 0xFFFF) return false;
    in.Read<DWORD>();  // help id
    dialog->exStyle = in.Read<DWORD>();
    dialog->style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    dialog->x = in.Read<short>();
    dialog->y = in.Read<short>();
    dialog->cx = in.Read<short>();
    dialog->cy = in.Read<short>();
    WORD ordinal = 0;
    std::wstring name;
    in.ReadNameOrOrdinal(&ordinal, &name);  // menu
    in.ReadNameOrOrdinal(&ordinal, &name);  // window class
    dialog->caption = in.ReadString();
    if (dialog->style & (DS_SETFONT | DS_SHELLFONT)) {
        dialog->pointSize = in.Read<WORD>();
        in.Read<WORD>();  // weight
        in.Read<BYTE>();  // italic
        in.Read<BYTE>();  // character set
        dialog->typeface = in.ReadString();
    }
    for (WORD i = 0; i < count && in.ok(); ++i) {
        in.AlignToDword();
        DialogItem item;
        in.Read<DWORD>();  // help id
        item.exStyle = in.Read<DWORD>();
        item.style = in.Read<DWORD>();
        item.x = in.Read<short>();
        item.y = in.Read<short>();
        item.cx = in.Read<short>();
        item.cy = in.Read<short>();
        item.id = in.Read<DWORD>();
        in.ReadNameOrOrdinal(&item.classOrdinal, &item.className);
        WORD textOrdinal = 0;
        in.ReadNameOrOrdinal(&textOrdinal, &item.text);
        // A size WORD precedes the creation data, which is skipped unread.
        in.Skip(in.Read<WORD>());  // creation data
        dialog->items.push_back(item);
    }
    return in.ok();
}

}  // namespace updatertest
