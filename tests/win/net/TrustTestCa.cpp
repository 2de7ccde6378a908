// The trust step of the https tests and its check, run inside a Wine prefix:
//   fixture_trust_ca add   CA.der   adds the certificate to the current
//                                   user's "Root" store of the prefix
//   fixture_trust_ca check CA.der   says whether the user's or the
//                                   machine's "Root" store holds it
// The current user's Root store is where WinINet's certificate chains end:
// its chain engine takes its roots from that store, which also shows the
// machine's roots (under Wine, the host's CA bundle). A certificate added
// here lives in the prefix's registry only.
// Exit code: add 0 on success; check 0 when held, 1 when not; 2 for
// wrong arguments or an unreadable file; 3 when a store cannot be opened
// or written.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when the Root store of `location` holds `cert`; false when not or
// when the store cannot be opened.
bool Holds(DWORD location, PCCERT_CONTEXT cert) {
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0,
                                     location | CERT_STORE_READONLY_FLAG | CERT_STORE_OPEN_EXISTING_FLAG, "Root");
    if (store == nullptr) return false;
    PCCERT_CONTEXT found = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, cert, nullptr);
    const bool held = found != nullptr;
    if (found != nullptr) CertFreeCertificateContext(found);
    CertCloseStore(store, 0);
    return held;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "add" && std::string(argv[1]) != "check")) {
        std::fprintf(stderr, "usage: fixture_trust_ca add|check CA.der\n");
        return 2;
    }
    const std::vector<unsigned char> der = ReadBytes(argv[2]);
    PCCERT_CONTEXT cert =
        der.empty() ? nullptr
                    : CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
    if (cert == nullptr) {
        std::fprintf(stderr, "fixture_trust_ca: %s is no DER certificate\n", argv[2]);
        return 2;
    }
    int code = 0;
    if (std::string(argv[1]) == "add") {
        HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "Root");
        if (store == nullptr ||
            !CertAddCertificateContextToStore(store, cert, CERT_STORE_ADD_REPLACE_EXISTING, nullptr)) {
            std::fprintf(stderr, "fixture_trust_ca: cannot add to the user's Root store (error %lu)\n", GetLastError());
            code = 3;
        } else {
            std::printf("added to the current user's Root store\n");
        }
        if (store != nullptr) CertCloseStore(store, 0);
    } else {
        const bool user = Holds(CERT_SYSTEM_STORE_CURRENT_USER, cert);
        const bool machine = Holds(CERT_SYSTEM_STORE_LOCAL_MACHINE, cert);
        std::printf("user Root: %s\nmachine Root: %s\n", user ? "held" : "absent", machine ? "held" : "absent");
        code = user || machine ? 0 : 1;
    }
    CertFreeCertificateContext(cert);
    return code;
}
