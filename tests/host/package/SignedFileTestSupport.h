// Helpers of the host signature tests: the files signed at build time
// (tests/signing/make-signed-files.sh) and FileSignature::Crypto done with
// OpenSSL, a verifier independent of the launcher's CryptoAPI one.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>
#include <string>

#include "package/FileSignature.h"
#include "signing/Sha256Crypto.h"

namespace signingtest {

inline std::string Path(const std::string& name) { return std::string(SIGNED_FILES_DIR) + "/" + name; }

inline std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pin openssl computed for a certificate of the build (a, b, other).
inline std::string PinOf(const std::string& key) {
    std::string pin = Read(key + ".pin");
    while (!pin.empty() && (pin.back() == '\n' || pin.back() == '\r')) pin.pop_back();
    return pin;
}

class OpenSslCrypto : public Sha256Crypto {
public:
    bool VerifyRsaSha256(const Certificate::KeyInfo& key, const std::string& data,
                         const std::string& signature) override {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(key.der.data());
        EVP_PKEY* pkey = d2i_PUBKEY(nullptr, &p, static_cast<long>(key.der.size()));
        if (pkey == nullptr) return false;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok =
            ctx != nullptr && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, pkey) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                             reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
        EVP_MD_CTX_free(ctx);
        EVP_PKEY_free(pkey);
        return ok;
    }
};

}  // namespace signingtest
