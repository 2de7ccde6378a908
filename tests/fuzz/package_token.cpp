// Scrambled tokens, their unscrambling, the scrambling of announcement files
// and the split of a downloaded inform file, over arbitrary text.
#include "FuzzSupport.h"
#include "base/UtilsScramble.h"
#include "package/PackageToken.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = Fuzz::Text(data, size);

    // A token that decodes is shorter than its scrambled text (two hex
    // digits per byte, at least four bytes besides the plain token).
    std::string plain = "untouched";
    if (PackageToken::TryUnscrambleText(text, plain)) {
        FUZZ_CHECK(plain.size() * 2 + 8 <= text.size());
        // An empty token vouches for nothing, not even for itself.
        FUZZ_CHECK(PackageToken::SameToken(text, text) == !plain.empty());
    } else {
        FUZZ_CHECK(plain == "untouched");
        FUZZ_CHECK(!PackageToken::SameToken(text, text));
    }

    // The inform split: both outputs assigned, each a piece of the decoded text.
    std::string token = "old";
    std::string message = "old";
    PackageToken::SplitInform(text, token, message);
    const std::string decoded = Utils::ScrambleText(text, false, false);
    FUZZ_CHECK(token == "old" || token.size() <= decoded.size());
    FUZZ_CHECK(token.find('|') == std::string::npos);
    FUZZ_CHECK(token.size() + message.size() <= decoded.size());
    if (!token.empty()) FUZZ_CHECK(decoded.find(token) != std::string::npos);
    if (!message.empty()) FUZZ_CHECK(decoded.compare(decoded.size() - message.size(), message.size(), message) == 0);

    // Decoding never fails; encoding with a key and decoding gives the text
    // back, with and without the hexadecimal form.
    (void)Utils::ScrambleText(text, false, true);
    if (text.compare(0, 12, Utils::kScrambleMarker) != 0 && !text.empty()) {
        const int key = size > 0 ? 33 + data[0] % 90 : 33;
        for (bool hex : {false, true}) {
            const std::string scrambled = Utils::ScrambleTextWithKey(text, true, hex, key);
            FUZZ_CHECK(Utils::ScrambleText(scrambled, false, hex) == text);
        }
    }
    return 0;
}
