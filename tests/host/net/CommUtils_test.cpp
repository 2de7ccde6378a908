/*
 * Tests the check for whether a downloaded sample is an HTML page rather than the expected data.
 * IsHtmlSample judges a content string from its markers; IsHtmlErrorPage checks the file at a path
 * when it exists, and the given content otherwise; CheckErrorPage writes a 404 message into the
 * error string only when it judges the content a page.
 */
#include "net/CommUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

// name also becomes the GoogleTest name of the row, so it holds only letters.
struct SampleCase {
    const char* name;
    std::string sample;
    bool html;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class HtmlSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(HtmlSample, IsRecognised) { EXPECT_EQ(CommUtils::IsHtmlSample(GetParam().sample), GetParam().html); }

// The explicit length 24 keeps the embedded zero bytes, which std::string would otherwise stop at;
// a "<title>" after them still does not count as HTML.
const std::string kBinary("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0<title>", 24);

// A title holding 404 counts without "<html>", a 404 outside the title does not, "<head>" before
// "<html>" fails, and the title must be closed. Only about the first 1000 characters are examined:
// with 985 leading spaces the "</title>" ends at character 1003 and is no longer seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlSample,
    ::testing::Values(SampleCase{"FullPageAnyCase", "<html><Head><TITLE>Welcome</title></head>", true},
                      SampleCase{"TitleWith404", "<title>404 Not Found</title>", true},
                      SampleCase{"TitleAttributeThen404", "<TITLE lang=en>Error 404</TITLE>", true},
                      SampleCase{"Comment404BeforeTitleNoHtml", "<!-- 404 --><head><title>Oops</title></head>", false},
                      SampleCase{"Comment404BeforeTitleWithHtml", "<!-- 404 --><html><head><title>x</title>", true},
                      SampleCase{"HeadBeforeHtml", "<head><html><title>x</title>", false},
                      SampleCase{"HtmlWithoutTitleClose", "<html><head><title>x", false},
                      SampleCase{"PlainText", "just a text file with 404 in it", false}, SampleCase{"Empty", "", false},
                      SampleCase{"BinaryWithNul", kBinary, false},
                      SampleCase{"MarkersAfterSample", std::string(1000, ' ') + "<title>404</title>", false},
                      SampleCase{"CloseTagCutBySample", std::string(985, ' ') + "<title>404</title>", false}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

// The existing file is judged instead of the content argument, so "binary content" still gives
// true; for a missing file the content decides.
TEST(HtmlErrorPage, ReadsTheFileWhenItExistsElseTheContent) {
    const std::string path = ::testing::TempDir() + "commutils_page.htm";
    {
        std::ofstream out(path, std::ios::binary);
        out << "<HTML><HEAD><TITLE>Not here</TITLE></HEAD>";
    }
    EXPECT_TRUE(CommUtils::IsHtmlErrorPage(path, "binary content"));
    EXPECT_FALSE(CommUtils::IsHtmlErrorPage(path + ".missing", "binary content"));
    EXPECT_TRUE(CommUtils::IsHtmlErrorPage(path + ".missing", "<title>404</title>"));
    std::remove(path.c_str());
}

// A non-page leaves the error string as it was, empty or not; a page replaces it with the markup
// message naming the URL.
TEST(CheckErrorPage, SetsTheNotFoundMessageOnlyForAPage) {
    std::string error;
    CommUtils::CheckErrorPage("", "setup data", "http://x/a.exe", error);
    EXPECT_EQ(error, "");
    error = "earlier";
    CommUtils::CheckErrorPage("", "setup data", "http://x/a.exe", error);
    EXPECT_EQ(error, "earlier");
    CommUtils::CheckErrorPage("", "<title>404</title>", "http://x/a.exe", error);
    EXPECT_EQ(error,
              "<B>404 File Not Found...</B><P><P>URL:  http://x/a.exe.<P><P>Please make sure the "
              "file is available and access is allowed to this file.");
}

}  // namespace
