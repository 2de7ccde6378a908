// Recognising a web server's HTML error page saved in place of a download.
#pragma once

#include <string>

namespace CommUtils {

// The sample is cut to this many characters before it is examined.
constexpr size_t kHtmlSampleSize = 1000;

// True when sample (only its first kHtmlSampleSize characters count) looks
// like an HTML page: "<TITLE", then "404", then "</TITLE>"; or "<HTML>" and
// after it "<HEAD>", "<TITLE>" and "</TITLE>" in this order. Letter case is
// ignored and only the first occurrence of each marker counts.
bool IsHtmlSample(const std::string& sample);

// IsHtmlSample of the first bytes of the file fileName when it is given and
// can be opened; otherwise of content.
bool IsHtmlErrorPage(const std::string& fileName, const std::string& content);

// The not-found message (message-box markup) naming url.
std::string NotFoundMessage(const std::string& url);

// When IsHtmlErrorPage holds, replaces errorText by the not-found message
// (message-box markup) naming url; otherwise leaves errorText unchanged.
void CheckErrorPage(const std::string& fileName, const std::string& content, const std::string& url,
                    std::string& errorText);

}  // namespace CommUtils
