#include "ExtractSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "PackageWriter.h"
#include "RecordEncoder.h"
#include "base/WinHandles.h"
#include "package/Checksum.h"
#include "package/PackageFormat.h"
#include "package/PackageHeader.h"
#include "support/TempFolder.h"

using namespace testsupport;

namespace unpacktest {

std::string FakeLauncher() {
    std::string image(1024, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[256] = 'P';
    image[257] = 'E';
    image.replace(600, 14, "launcher image");
    return image;
}

Stubpack::PackOptions LauncherOptions(const std::string& folder, const std::string& out) {
    Stubpack::PackOptions options;
    options.stubPath = folder + "launcher.bin";
    if (!PathExists(options.stubPath)) {
        EXPECT_TRUE(WriteWholeFile(options.stubPath, FakeLauncher()));
    }
    options.outputPath = out;
    options.languages.push_back({"English", {{"Error", "Fehler"}}});
    options.agentName = "agent.exe";
    return options;
}

void AddFile(Stubpack::PackOptions& options, const std::string& folder, const std::string& recordName,
             const std::string& content) {
    std::string source = folder + "src-" + recordName;
    for (size_t i = folder.size(); i < source.size(); ++i) {
        if (source[i] == '\\' || source[i] == '/') source[i] = '_';
    }
    EXPECT_TRUE(WriteWholeFile(source, content));
    options.files.push_back({source, recordName});
}

std::vector<std::string> Pack(const Stubpack::PackOptions& options) {
    Stubpack::PackResult result;
    const std::string error = Stubpack::Pack(options, &result);
    EXPECT_EQ(error, "");
    return error.empty() ? result.writtenFiles : std::vector<std::string>();
}

std::string Noise(size_t n, uint32_t seed) {
    std::string out(n, '\0');
    uint32_t x = seed;
    for (char& c : out) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

std::string Body(const std::string& head, const std::string& content) { return head + '\0' + content; }

std::string StoredRecord(const std::string& body) { return Stubpack::LengthPrefixed(body, true); }

std::string CompressedRecord(const std::string& body) {
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string packed(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(body.data()),
                        static_cast<uLong>(body.size()), Z_BEST_COMPRESSION),
              Z_OK);
    packed.resize(size);
    return Stubpack::LengthPrefixed(packed, false);
}

std::string HandPackage(const std::vector<std::string>& records, int filesCount) {
    std::string bytes = Stubpack::LengthPrefixed("^|English|Error=Fehler|^", false) +
                        Stubpack::LengthPrefixed("|||agent.exe|||", false);
    for (const std::string& record : records) bytes += record;
    PackageHeader header;
    header.SetInfoCount(2);
    header.SetInfoOffset(0);
    header.SetFilesCount(filesCount);
    header.SetPackageMagic(PackageFormat::kPackageMagic);
    header.SetHeaderLength(PackageFormat::kHeaderLength);
    const size_t headerStart = bytes.size();
    bytes.append(reinterpret_cast<const char*>(header.bytes().data()), header.bytes().size());
    ByteSource source = ByteSource::FromMemory(bytes);
    const uint32_t sum = Checksum::PackageChecksum(source, PackageFormat::kHeaderLength);
    PackageFormat::PutU32(reinterpret_cast<uint8_t*>(&bytes[headerStart + PackageFormat::kPackageChecksumPos]), sum);
    return bytes;
}

DriverRun::DriverRun(const std::string& package, const std::string& target, const std::vector<std::string>& args) {
    // Next to the package: the target folder may not exist yet (or ever).
    const std::string base = package.substr(0, package.find_last_of('\\') + 1) + "driver-" +
                             std::to_string(GetTickCount()) + "-" + std::to_string(GetCurrentThreadId());
    resultPath_ = base + ".result";
    tracePath_ = base + ".trace";
    std::string command = Quote(SiblingPath("fixture_unpack_driver.exe")) + " " + Quote(package) + " " + Quote(target) +
                          " " + Quote("result=" + resultPath_) + " " + Quote("trace=" + tracePath_);
    for (const std::string& arg : args) command += " " + Quote(arg);
    EXPECT_TRUE(child_.Start(command, "", SW_SHOWNORMAL));
}

DriverResult DriverRun::Finish(DWORD timeoutMs) {
    DriverResult result;
    result.processId = child_.Id();
    DWORD code = 1;
    result.ended = child_.Wait(timeoutMs, &code) && code == 0;
    std::istringstream values(ReadWholeFile(resultPath_));
    for (std::string line; std::getline(values, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) result.values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    std::istringstream trace(ReadWholeFile(tracePath_));
    for (std::string line; std::getline(trace, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result.trace.push_back(line);
    }
    DeleteFileA(resultPath_.c_str());
    DeleteFileA(tracePath_.c_str());
    return result;
}

DriverResult Extract(const std::string& package, const std::string& target, const std::vector<std::string>& args) {
    DriverRun run(package, target, args);
    return run.Finish();
}

namespace {
void Collect(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    WIN32_FIND_DATAA data;
    WinHandles::UniqueFind find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Collect(folder + "\\" + name, prefix + name + "\\", files);
        } else {
            files[prefix + name] = ReadWholeFile(folder + "\\" + name);
        }
    } while (FindNextFileA(find.Get(), &data));
}
}  // namespace

std::map<std::string, std::string> FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    Collect(folder, "", files);
    return files;
}

}  // namespace unpacktest
