// The packaging tool and the extraction engine agree on where the records of
// a part end: walked as the engine walks them (RecordFollows, TRecordReader),
// every record the tool wrote comes back - also a tiny last record behind
// the shortest header the tool writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PackageWriter.h"
#include "base/VSUB.h"
#include "package/PackageFormat.h"
#include "package/PackageHeader.h"
#include "package/UnPackReader.h"

namespace fs = std::filesystem;

namespace {

struct Collect : TRecordSink {
    void Head(const std::string& h) override {
        name = SUB::Get(h, 0, "");
        files[name];
    }
    void Content(const char* data, size_t size) override { files[name].append(data, size); }
    std::string name;
    std::map<std::string, std::string> files;
};

// The records of a one-part package, walked like ExtractPackage does.
std::map<std::string, std::string> Walk(const std::string& path, int64_t* endPosition) {
    ByteSource file = ByteSource::FromFile(path);
    const PackageHeader header = PackageHeader::Read(file);
    EXPECT_TRUE(header.HasPackageMagic());
    const int64_t dataEnd = PackageHeader::PackageDataEnd(file);
    TRecordReader reader(file, nullptr);
    Collect sink;
    int64_t position = header.InfoOffset();
    for (int records = 0; PackageFormat::RecordFollows(position, dataEnd, header.HeaderLength()); ++records) {
        const int64_t next = reader.Read(position, records + 1 > header.InfoCount() ? &sink : nullptr);
        if (next < 0) break;
        sink.name.clear();
        position = next;
    }
    *endPosition = position + header.HeaderLength();
    return sink.files;
}

TEST(RecordFollows, EveryRecordIsFoundWhateverTheHeaderLength) {
    const fs::path dir = fs::temp_directory_path() /
                         ("record_follows_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::map<std::string, std::string> files = {
        {"a.bin", std::string(3000, 'a')}, {"e", ""}, {"z", "x"}};  // the last records: about 20 bytes each
    for (const auto& f : files) std::ofstream(dir / f.first, std::ios::binary) << f.second;

    for (int headerLength : {24, 25, 40, 62, 73, 74}) {
        for (bool compress : {false, true}) {
            SCOPED_TRACE("header " + std::to_string(headerLength) + (compress ? ", compressed" : ", stored"));
            Stubpack::PackOptions options;
            options.outputPath = (dir / "setup.pkg").string();
            options.headerLength = headerLength;
            options.compress = compress;
            for (const auto& f : files) options.files.push_back({(dir / f.first).string(), f.first});
            ASSERT_EQ(Stubpack::Pack(options, nullptr), "");
            int64_t end = 0;
            EXPECT_EQ(Walk(options.outputPath, &end), files);
            EXPECT_EQ(end, static_cast<int64_t>(fs::file_size(options.outputPath))) << "the walk ends at the header";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
