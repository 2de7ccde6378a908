#include "net/CommUtils.h"

#include <cstdio>
#include <memory>

#include "base/UtilsText.h"

namespace CommUtils {
namespace {

// 1-based position of the first case-insensitive occurrence, 0 = none.
size_t Find(const std::string& marker, const std::string& sample) {
    return static_cast<size_t>(Utils::PosCI(marker, sample));
}

// True when a was found and b was found after it.
bool Follows(size_t a, size_t b) { return a != 0 && b > a; }

}  // namespace

bool IsHtmlSample(const std::string& sample) {
    const std::string s = sample.substr(0, kHtmlSampleSize);
    const size_t titleOpen = Find("<TITLE", s);
    const size_t notFound = Find("404", s);
    const size_t titleClose = Find("</TITLE>", s);
    const size_t html = Find("<HTML>", s);
    const size_t head = Find("<HEAD>", s);
    const size_t title = Find("<TITLE>", s);

    if (Follows(titleOpen, notFound) && Follows(notFound, titleClose)) return true;
    return Follows(html, head) && Follows(head, title) && Follows(title, titleClose);
}

bool IsHtmlErrorPage(const std::string& fileName, const std::string& content) {
    if (!fileName.empty()) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(fileName.c_str(), "rb"), std::fclose);
        if (in) {
            std::string sample(kHtmlSampleSize, '\0');
            sample.resize(std::fread(&sample[0], 1, sample.size(), in.get()));
            return IsHtmlSample(sample);
        }
    }
    return IsHtmlSample(content);
}

std::string NotFoundMessage(const std::string& url) {
    return "<B>404 File Not Found...</B><P><P>URL:  " + url + "." +
           "<P><P>Please make sure the file is available and access is allowed to this file.";
}

void CheckErrorPage(const std::string& fileName, const std::string& content, const std::string& url,
                    std::string& errorText) {
    if (IsHtmlErrorPage(fileName, content)) errorText = NotFoundMessage(url);
}

}  // namespace CommUtils
