#include "OutputFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Stubpack {

namespace {
constexpr size_t kCopyBlock = 1 << 16;
}  // namespace

OutputFile::OutputFile(std::string finalPath) : final_(std::move(finalPath)), temp_(final_ + ".stubpack~") {}

OutputFile::~OutputFile() {
    if (out_.is_open()) out_.close();
    if (!renamed_) std::remove(temp_.c_str());
}

bool OutputFile::Open(std::string& error) {
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_.is_open()) error = "cannot write \"" + temp_ + "\"";
    return out_.is_open();
}

bool OutputFile::Write(const std::string& bytes, std::string& error) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    size_ += static_cast<int64_t>(bytes.size());
    if (!out_) error = "cannot write \"" + temp_ + "\"";
    return static_cast<bool>(out_);
}

bool OutputFile::CopyFrom(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    std::string block(kCopyBlock, '\0');
    while (in) {
        in.read(&block[0], static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0 && !Write(block.substr(0, static_cast<size_t>(got)), error)) return false;
    }
    if (in.bad()) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    return true;
}

bool OutputFile::Close(std::string& error) {
    out_.close();
    if (out_.fail()) error = "cannot write \"" + temp_ + "\"";
    return !out_.fail();
}

bool OutputFile::Patch(int64_t offset, const uint8_t* bytes, size_t count, std::string& error) {
    std::fstream f(temp_, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    f.close();
    if (f.fail()) error = "cannot write \"" + temp_ + "\"";
    return !f.fail();
}

bool OutputFile::Rename(std::string& error) {
    std::error_code ec;
    std::filesystem::rename(temp_, final_, ec);
    if (ec) {
        error = "cannot rename \"" + temp_ + "\" to \"" + final_ + "\": " + ec.message();
        return false;
    }
    renamed_ = true;
    return true;
}

}  // namespace Stubpack
