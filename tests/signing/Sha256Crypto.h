// FileSignature::Crypto with the file's digest made by the launcher's own
// SHA-256, for the host tests and the fuzz target; each of them decides how
// an RSA signature is verified.
#pragma once

#include <cstddef>
#include <string>

#include "base/Sha256.h"
#include "package/FileSignature.h"

namespace signingtest {

class Sha256Crypto : public FileSignature::Crypto {
public:
    bool Begin() override {
        hash_ = Utils::Sha256();
        return true;
    }
    bool Update(const void* data, size_t size) override {
        hash_.Update(data, size);
        return true;
    }
    bool Finish(std::string& digest) override {
        digest = hash_.Finish();
        return true;
    }

private:
    Utils::Sha256 hash_;
};

}  // namespace signingtest
