// The resources of both builds of Tessmar Update, read back from the
// executables: the Chinese texts must come out of the resource compiler as
// the exact UTF-16 they were written as.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "DialogTemplate.h"
#include "UpdaterTestPaths.h"
#include "support/TestProcess.h"

using updatertest::DialogItem;
using updatertest::DialogTemplate;

namespace {

const WORD kChineseSimplified = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
const std::wstring kFontName = L"\u5b8b\u4f53";                         // 宋体
const std::wstring kAboutItem = L"\u5173\u4e8e Tessmar Update(&A)...";  // 关于 ...

// The shipped 32-bit program in dist/. Wine shows the Unix root as drive Z:.
std::string DistProgram() {
    std::string path = std::string("Z:") + UPDATER_DIST_DIR + "/Tessmar Update.exe";
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

struct Build {
    const char* name;
    std::string (*path)();
};

void PrintTo(const Build& build, std::ostream* out) { *out << build.name; }

class UpdaterResources : public testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        path_ = GetParam().path();
        module_ = LoadLibraryExA(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr) << "cannot read " << path_;
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }

    // Reads dialog id (marked Simplified Chinese) into *dialog.
    void LoadDialog(WORD id, DialogTemplate* dialog) {
        HRSRC found =
            FindResourceExW(module_, MAKEINTRESOURCEW(5) /* RT_DIALOG */, MAKEINTRESOURCEW(id), kChineseSimplified);
        ASSERT_NE(found, nullptr) << "no dialog " << id << " in Simplified Chinese";
        const void* data = LockResource(LoadResource(module_, found));
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(updatertest::ParseDialogTemplateEx(data, SizeofResource(module_, found), dialog));
    }

    std::string path_;
    HMODULE module_ = nullptr;
};

void ExpectItem(const DialogItem& item, DWORD id, short x, short y, short cx, short cy) {
    EXPECT_EQ(item.id, id);
    EXPECT_EQ(item.x, x);
    EXPECT_EQ(item.y, y);
    EXPECT_EQ(item.cx, cx);
    EXPECT_EQ(item.cy, cy);
}

}  // namespace

TEST_P(UpdaterResources, MainDialogIsLaidOutAsDesigned) {
    DialogTemplate dialog;
    ASSERT_NO_FATAL_FAILURE(LoadDialog(102, &dialog));
    EXPECT_EQ(dialog.cx, 282);
    EXPECT_EQ(dialog.cy, 107);
    EXPECT_EQ(dialog.style & ~DS_SETFONT,
              static_cast<DWORD>(DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(dialog.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
    EXPECT_EQ(dialog.caption, L"VX280 Firmware Updating");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.typeface, kFontName);
    ASSERT_EQ(dialog.items.size(), 3u);

    const DialogItem& button = dialog.items[0];
    ExpectItem(button, 1001, 81, 48, 97, 25);
    EXPECT_EQ(button.classOrdinal, 0x80);  // button
    EXPECT_EQ(button.style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(button.text, L"Update Firmware");

    const DialogItem& progress = dialog.items[1];
    ExpectItem(progress, 1003, 7, 79, 268, 14);
    // Class names do not depend on case; the resource compiler upper-cases them.
    EXPECT_EQ(_wcsicmp(progress.className.c_str(), L"msctls_progress32"), 0) << "class " << progress.className;
    EXPECT_TRUE(progress.style & WS_BORDER);

    const DialogItem& text = dialog.items[2];
    ExpectItem(text, static_cast<DWORD>(-1), 42, 18, 199, 13);
    EXPECT_EQ(text.classOrdinal, 0x82);  // static
    EXPECT_EQ(text.text, L"Please press button below to update firmware");
}

TEST_P(UpdaterResources, AboutDialogIsEmpty) {
    DialogTemplate dialog;
    ASSERT_NO_FATAL_FAILURE(LoadDialog(100, &dialog));
    EXPECT_EQ(dialog.cx, 235);
    EXPECT_EQ(dialog.cy, 55);
    EXPECT_EQ(dialog.caption, L" Update");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.typeface, kFontName);
    EXPECT_TRUE(dialog.items.empty());
}

TEST_P(UpdaterResources, AboutItemTextIsChinese) {
    // String 101 lives in string block 101 / 16 + 1.
    EXPECT_NE(FindResourceExW(module_, MAKEINTRESOURCEW(6) /* RT_STRING */, MAKEINTRESOURCEW(101 / 16 + 1),
                              kChineseSimplified),
              nullptr);
    wchar_t text[128] = {};
    const int n = LoadStringW(module_, 101, text, 128);
    EXPECT_EQ(std::wstring(text, n > 0 ? static_cast<size_t>(n) : 0), kAboutItem);
}

TEST_P(UpdaterResources, IconHasSmallAndLargeImages) {
    HRSRC found =
        FindResourceExW(module_, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEW(128), kChineseSimplified);
    ASSERT_NE(found, nullptr);
    const BYTE* group = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    ASSERT_NE(group, nullptr);
    const DWORD size = SizeofResource(module_, found);
    ASSERT_GE(size, 6u);
    const WORD count = static_cast<WORD>(group[4] | (group[5] << 8));
    ASSERT_GE(size, 6u + 14u * count);  // a header, then 14 bytes per image
    std::set<int> widths;
    for (WORD i = 0; i < count; ++i) widths.insert(group[6 + 14 * i]);
    EXPECT_EQ(widths, (std::set<int>{16, 32, 48}));
}

INSTANTIATE_TEST_SUITE_P(Builds, UpdaterResources,
                         testing::Values(Build{"win64", [] { return testsupport::SiblingPath("Tessmar Update.exe"); }},
                                         Build{"win32", DistProgram}),
                         [](const testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });
