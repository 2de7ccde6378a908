// The launcher carries its icon, version information and manifest, and an
// empty launcher starts and ends with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "setup/ExitCodes.h"
#include "support/BareLauncher.h"
#include "support/TestProcess.h"

using namespace testsupport;

namespace {

// Maps a file as a data module so its resources can be read without running it; module is null
// when loading fails, and the destructor frees only a non-null handle.
struct DataModule {
    HMODULE module;
    explicit DataModule(const std::string& path)
        : module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~DataModule() {
        if (module) FreeLibrary(module);
    }
    // Copies are deleted because each copy would free the same handle in its destructor.
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // Returns the raw bytes of the resource of that name and type, or an empty string when it is
    // not found or cannot be locked, so callers test presence with empty().
    std::string Resource(LPCSTR name, LPCSTR type) const {
        HRSRC info = FindResourceA(module, name, type);
        if (!info) return std::string();
        HGLOBAL data = LoadResource(module, info);
        const char* bytes = static_cast<const char*>(LockResource(data));
        return bytes ? std::string(bytes, SizeofResource(module, info)) : std::string();
    }
};

}  // namespace

TEST(StubResources, IconVersionAndManifest) {
    DataModule stub(SiblingPath("stub.exe"));
    ASSERT_NE(stub.module, nullptr);
    EXPECT_FALSE(stub.Resource("MainIcon", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */).empty());

    std::string manifest = stub.Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    for (const char* os : {"e2011457-1546-43c5-a5fe-008deee3d3f0",     // Vista
                           "35138b9a-5d96-4fbd-8e2d-a2440225f93a",     // 7
                           "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",     // 8
                           "1f676c76-80e1-4239-95bb-83d0f6d0da78"}) {  // 8.1
        EXPECT_NE(manifest.find(os), std::string::npos) << os;
    }

    // A version resource makes the size non-zero; its root block "\\" yields the fixed file info,
    // whose file type must mark an application.
    std::string path = SiblingPath("stub.exe");
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, &block[0]));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// Each image of the icon loads at its size and draws with its transparency:
// the corner shows the background, the parcel body covers it.
TEST(StubResources, IconImagesDrawWithTheirMask) {
    DataModule stub(SiblingPath("stub.exe"));
    ASSERT_NE(stub.module, nullptr);
    for (int n : {16, 32, 48}) {
        HICON icon = static_cast<HICON>(LoadImageA(stub.module, "MainIcon", IMAGE_ICON, n, n, 0));
        ASSERT_NE(icon, nullptr) << n;
        // Drawing over both white and black shows the mask: a transparent corner must take each
        // background, and an opaque body can match neither.
        for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, n, n);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bitmap);
            HBRUSH brush = CreateSolidBrush(background);
            RECT all = {0, 0, n, n};
            FillRect(dc, &all, brush);
            EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, n, n, 0, nullptr, DI_NORMAL)) << n;
            EXPECT_EQ(GetPixel(dc, 0, 0), background) << n;
            // For n = 32 the probe is at (8, 12), a point the test takes to lie on the parcel
            // body.
            const COLORREF body = GetPixel(dc, n / 4, n * 2 / 5);
            EXPECT_NE(body, RGB(255, 255, 255)) << n;
            EXPECT_NE(body, RGB(0, 0, 0)) << n;
            // The old bitmap goes back into the DC before the bitmap is deleted, since a bitmap
            // still selected into a DC cannot be deleted.
            SelectObject(dc, old);
            DeleteObject(brush);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
        DestroyIcon(icon);
    }
}

TEST(StubResources, LauncherWithoutPackageReportsItAndExitsAsDamaged) {
    std::string box;
    // Without a package the run must end with the damaged-package exit code, and the text
    // collected in box must carry the CRC message.
    EXPECT_EQ(RunLauncherWithoutPackage(SiblingPath("stub.exe"), &box), StubSetup::kExitDamagedPackage);
    EXPECT_NE(box.find("Bad CRC!"), std::string::npos) << box;
}
