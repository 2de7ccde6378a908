// The error-page check over an arbitrary server response body.
#include "FuzzSupport.h"
#include "net/CommUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = Fuzz::Text(data, size);
    const bool html = CommUtils::IsHtmlSample(body);
    // Only the first kHtmlSampleSize characters count.
    FUZZ_CHECK(html == CommUtils::IsHtmlSample(body.substr(0, CommUtils::kHtmlSampleSize)));
    // Letter case is ignored.
    std::string upper = body;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    FUZZ_CHECK(html == CommUtils::IsHtmlSample(upper));
    // Without a file name the content is examined; the error text changes
    // exactly for a page.
    FUZZ_CHECK(CommUtils::IsHtmlErrorPage("", body) == html);
    std::string errorText = "unchanged";
    CommUtils::CheckErrorPage("", body, "http://example.invalid/x.exe", errorText);
    FUZZ_CHECK((errorText != "unchanged") == html);
    return 0;
}
