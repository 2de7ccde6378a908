// The extraction engine's record and part parsing over an arbitrary part
// file held in memory, with streaming inflate: the records are walked as the
// engine walks them, and every record it would write must pass the name
// rule, whose promise (the name stays inside the target folder) is checked
// here on its own terms. A file without PackageMagic is read as a bare
// sequence of records from offset 0.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "package/PackageHeader.h"
#include "package/UnPackReader.h"
#include "package/UnPack.h"

namespace {

// What the rule promises: not empty, not absolute, no ":", and no folder
// component of dots and blanks only, so no component can climb out.
void CheckStaysInside(const std::string& name) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name[0] != '\\' && name[0] != '/');
    FUZZ_CHECK(name.find(':') == std::string::npos);
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        const bool dotsOnly =
            !part.empty() && part.find_first_not_of(". ") == std::string::npos && part.find('.') != std::string::npos;
        FUZZ_CHECK(!dotsOnly);
        start = end + 1;
    }
}

class CheckingSink : public TRecordSink {
public:
    void Head(const std::string& head) override {
        FUZZ_CHECK(!headSeen_ && content_ == 0);
        FUZZ_CHECK(head.find('\0') == std::string::npos);
        FUZZ_CHECK(head.size() <= UnPack::kMaxRecordHead);
        headSeen_ = true;
        if (head.empty()) return;
        const UnPack::RecordTarget target = UnPack::ReadRecordHead(head);
        if (target.setsRunCommand) FUZZ_CHECK(!target.runCommand.empty());
        if (UnPack::IsSafeRecordName(target.fileName)) CheckStaysInside(target.fileName);
    }
    void Content(const char* data, size_t size) override {
        FUZZ_CHECK(headSeen_ && data != nullptr && size > 0 && size <= (1u << 20));
        content_ += size;
        FUZZ_CHECK(content_ <= UnPack::kMaxRecordContent);
    }
    void Reset() {
        headSeen_ = false;
        content_ = 0;
    }

private:
    bool headSeen_ = false;
    uint64_t content_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = Fuzz::Text(data, size);
    // One source and one reader for every input, as the engine keeps its
    // buffers from item to item (and a fresh 320 KiB per input would make
    // the allocator the hot spot of the run).
    static ByteSource file;
    static size_t yields = 0;
    static TRecordReader reader(file, [] { ++yields; });
    file = ByteSource::FromMemory(bytes);
    const PackageHeader header = PackageHeader::Read(file);
    const bool package = header.HasPackageMagic();
    int64_t position = package ? header.InfoOffset() : 0;
    const int64_t dataEnd = package ? PackageHeader::PackageDataEnd(file) : static_cast<int64_t>(size);
    const int64_t stop = package ? PackageFormat::kHeaderLength : 0;
    const int infoCount = package ? header.InfoCount() : 0;

    CheckingSink sink;
    int records = 0;
    // The engine's loop; a record count cap keeps one input short.
    while (dataEnd - position > stop && records < 256) {
        const bool fileRecord = records + 1 > infoCount;
        sink.Reset();
        int64_t next = -1;
        try {
            next = reader.Read(position, fileRecord ? &sink : nullptr);
        } catch (const EZLibError& e) {
            FUZZ_CHECK(e.Status() < 0);
            // The engine names the broken record from the start of its stream.
            std::string start(UnPack::kReadChunk, '\0');
            start.resize(file.ReadAt(position + 4, &start[0], start.size()));
            const std::string head = ZLibOpen::PeekHead(start);
            if (!head.empty()) (void)UnPack::ReadRecordHead(head);
            break;
        }
        if (next < 0) {
            FUZZ_CHECK(position < 0 || position + 4 > static_cast<int64_t>(size));
            break;
        }
        // Every item moves on by at least its four length bytes.
        FUZZ_CHECK(next >= position + 4);
        position = next;
        ++records;
    }

    // The rules on the record head and the body split, on the input itself.
    const UnPack::RecordTarget target = UnPack::ReadRecordHead(bytes);
    if (UnPack::IsSafeRecordName(target.fileName)) CheckStaysInside(target.fileName);
    std::string body = bytes;
    std::string head = "unchanged";
    if (UnPack::SplitRecordBody(body, head)) {
        FUZZ_CHECK(head.size() + 1 + body.size() == size && bytes.compare(0, head.size(), head) == 0);
        FUZZ_CHECK(head.find('\0') == std::string::npos);
    } else {
        FUZZ_CHECK(head == "unchanged" && body == bytes);
    }
    return 0;
}
