#include "support/MsgBoxRobot.h"

#include <richedit.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <vector>

#include "support/TestWindows.h"
#include "support/Waits.h"

namespace testsupport {
namespace {

constexpr DWORD kSendTimeoutMs = 5000;
// Generous: a loaded machine may take its time, a box that works never does.
constexpr DWORD kSyncTimeoutMs = 30000;

LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer)) return 0;
    return static_cast<LRESULT>(answer);
}

// A block of memory in the process of a window, so that messages whose
// argument is a pointer (which the system does not copy between processes)
// can be sent to it. Freed when this goes away.
class RemoteMemory {
public:
    RemoteMemory(HWND window, SIZE_T size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteMemory() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool Ok() const { return address_ != nullptr; }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
    bool Write(const void* data, SIZE_T size) {
        return size <= size_ && WriteProcessMemory(process_, address_, data, size, nullptr);
    }
    bool Read(void* data, SIZE_T size) const {
        return size <= size_ && ReadProcessMemory(process_, address_, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    SIZE_T size_ = 0;
};

// The character format of character `index` of a Rich Edit control.
bool CharFormatAt(HWND control, RemoteMemory& range, RemoteMemory& format, int index, CHARFORMATA& out) {
    CHARRANGE r = {index, index + 1};
    CHARFORMATA f = {};
    f.cbSize = sizeof(f);
    if (!range.Write(&r, sizeof(r)) || !format.Write(&f, sizeof(f))) return false;
    SendTo(control, EM_EXSETSEL, 0, range.Param());
    SendTo(control, EM_GETCHARFORMAT, SCF_SELECTION, format.Param());
    return format.Read(&out, sizeof(out));
}

bool IsTopLevelBox(HWND window, DWORD processId) {
    if (!IsWindowVisible(window) || WindowClass(window) != "VMsgBox") return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return processId == 0 || pid == processId;
}

struct BoxSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<BoxSearch*>(param);
    if (!IsTopLevelBox(window, s->processId)) return TRUE;
    s->found = window;
    return FALSE;
}

// --- PNG writing (uncompressed deflate blocks; enough for screenshots) ---

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);
    return z;
}

// rgb: rows of width * 3 bytes, top to bottom.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
        raw.insert(raw.end(), row, row + width * 3);
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(raw));
    PutChunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

struct ScreenDcRelease {
    void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
struct MemoryDcDelete {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct GdiDelete {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};

void CreateFoldersOf(const std::string& path) {
    for (size_t i = 3; i < path.size(); ++i) {
        if (path[i] == '\\' || path[i] == '/') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    }
}

}  // namespace

bool MsgBoxRobot::Attach(DWORD timeoutMs, DWORD processId) {
    const DWORD start = GetTickCount();
    BoxSearch s = {processId, nullptr};
    const bool found = WaitUntil(
        [&s] {
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        timeoutMs);
    if (!found) return false;
    // The box shows before its text and buttons are filled in.
    box_ = s.found;
    const DWORD waited = GetTickCount() - start;
    WaitBuilt(waited < timeoutMs ? timeoutMs - waited : 0);
    return true;
}

std::string MsgBoxRobot::Caption() const { return IsWindow(box_) ? WindowText(box_) : std::string(); }

HWND MsgBoxRobot::TextControl() const {
    for (HWND child : ChildWindows(box_)) {
        if (WindowClass(child) == "RICHEDIT") return child;
    }
    return nullptr;
}

std::string MsgBoxRobot::Text() const {
    HWND control = TextControl();
    return control ? WindowText(control) : std::string();
}

std::string MsgBoxRobot::BoldMask() const {
    HWND control = TextControl();
    if (!control) return std::string();
    const std::string text = Text();
    RemoteMemory range(control, sizeof(CHARRANGE));
    RemoteMemory format(control, sizeof(CHARFORMATA));
    if (!range.Ok() || !format.Ok()) return std::string();
    std::string mask;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            mask += text[i];
            continue;
        }
        CHARFORMATA f = {};
        if (!CharFormatAt(control, range, format, static_cast<int>(i), f)) return std::string();
        mask += ((f.dwMask & CFM_BOLD) && (f.dwEffects & CFE_BOLD)) ? '*' : '.';
    }
    SendTo(control, EM_SETSEL, 0, 0);
    return mask;
}

std::string MsgBoxRobot::FaceName() const {
    HWND control = TextControl();
    if (!control) return std::string();
    RemoteMemory range(control, sizeof(CHARRANGE));
    RemoteMemory format(control, sizeof(CHARFORMATA));
    CHARFORMATA f = {};
    if (!range.Ok() || !format.Ok() || !CharFormatAt(control, range, format, 0, f)) return std::string();
    SendTo(control, EM_SETSEL, 0, 0);
    return (f.dwMask & CFM_FACE) ? std::string(f.szFaceName) : std::string();
}

bool MsgBoxRobot::TextRightAligned() const { return (GetWindowLongPtrA(TextControl(), GWL_STYLE) & ES_RIGHT) != 0; }

bool MsgBoxRobot::TextRightToLeft() const {
    return (GetWindowLongPtrA(TextControl(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

RECT MsgBoxRobot::TextRect() const {
    RECT r = {};
    HWND control = TextControl();
    if (!control) return r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, box_, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE MsgBoxRobot::ClientSize() const {
    RECT r = {};
    GetClientRect(box_, &r);
    return SIZE{r.right, r.bottom};
}

RECT MsgBoxRobot::WindowRect() const {
    RECT r = {};
    GetWindowRect(box_, &r);
    return r;
}

std::vector<MsgBoxButton> MsgBoxRobot::Buttons() const {
    std::vector<MsgBoxButton> buttons;
    const HWND focus = Focus();
    for (HWND child : ChildWindows(box_)) {
        if (WindowClass(child) != "Button") continue;
        MsgBoxButton b;
        b.window = child;
        b.text = WindowText(child);
        GetWindowRect(child, &b.rect);
        MapWindowPoints(nullptr, box_, reinterpret_cast<POINT*>(&b.rect), 2);
        b.result = static_cast<int>(GetWindowLongPtrA(child, GWLP_USERDATA));
        b.isDefault = (GetWindowLongPtrA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        b.hasFocus = child == focus;
        buttons.push_back(b);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const MsgBoxButton& a, const MsgBoxButton& b) { return a.rect.left < b.rect.left; });
    return buttons;
}

HWND MsgBoxRobot::Focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(box_, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool MsgBoxRobot::CloseDisabled() const {
    HMENU menu = GetSystemMenu(box_, FALSE);
    if (!menu) return false;
    const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

HWND MsgBoxRobot::Owner() const { return GetWindow(box_, GW_OWNER); }

bool MsgBoxRobot::Click(const std::string& text) {
    for (const MsgBoxButton& b : Buttons()) {
        if (b.text != text) continue;
        SendTo(b.window, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

HWND MsgBoxRobot::FocusTarget() const {
    HWND focus = Focus();
    return focus ? focus : box_;
}

void MsgBoxRobot::PostKey(UINT down, UINT up, UINT virtualKey, bool alt) {
    const UINT scan = MapVirtualKeyA(virtualKey, 0 /* MAPVK_VK_TO_VSC */);
    const LPARAM base = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16) | (alt ? (1L << 29) : 0);
    const HWND target = FocusTarget();
    PostMessageA(target, down, virtualKey, base);
    PostMessageA(target, up, virtualKey, base | (1L << 30) | (static_cast<LPARAM>(1) << 31));
}

void MsgBoxRobot::PressKey(UINT virtualKey) { PostKey(WM_KEYDOWN, WM_KEYUP, virtualKey, false); }

void MsgBoxRobot::PressAltKey(UINT virtualKey) { PostKey(WM_SYSKEYDOWN, WM_SYSKEYUP, virtualKey, true); }

void MsgBoxRobot::CloseFromTitleBar() { PostMessageA(box_, WM_SYSCOMMAND, SC_CLOSE, 0); }

LRESULT MsgBoxRobot::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendTo(box_, message, wParam, lParam);
}

bool MsgBoxRobot::WaitClosed(DWORD timeoutMs) const { return WaitForWindowGone(box_, timeoutMs); }

bool MsgBoxRobot::WaitBuilt(DWORD timeoutMs) const {
    // A button gets the default look last; a box that is gone is built as
    // far as it will ever be.
    const auto built = [this] {
        if (!IsWindow(box_)) return true;
        for (HWND child : ChildWindows(box_)) {
            if (WindowClass(child) == "Button" && (GetWindowLongPtrA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) {
                return true;
            }
        }
        return false;
    };
    return WaitUntil(built, timeoutMs);
}

void MsgBoxRobot::Sync() const {
    WaitBuilt(kSyncTimeoutMs);
    // A sent message jumps the queue, a posted one does not: the box's thread
    // has handled everything posted before a posted marker once the marker
    // shows (the pushed look of a button, taken back at once). What it posts
    // to itself meanwhile (a close after a key, say) comes after the marker,
    // so a few rounds cover that as well.
    for (int round = 0; round < 3; ++round) {
        const std::vector<HWND> children = ChildWindows(box_);
        const auto button =
            std::find_if(children.begin(), children.end(), [](HWND child) { return WindowClass(child) == "Button"; });
        if (!IsWindow(box_) || button == children.end()) return;
        const HWND marker = *button;
        if (!PostMessageA(marker, BM_SETSTATE, TRUE, 0)) return;
        WaitUntil([marker] { return !IsWindow(marker) || (SendTo(marker, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; },
                  kSyncTimeoutMs);
        SendTo(marker, BM_SETSTATE, FALSE, 0);
    }
}

bool MsgBoxRobot::SaveScreenshot(const std::string& pngPath) const {
    const RECT r = WindowRect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    const std::unique_ptr<std::remove_pointer<HDC>::type, ScreenDcRelease> screen(GetDC(nullptr));
    if (!screen) return false;
    const std::unique_ptr<std::remove_pointer<HDC>::type, MemoryDcDelete> memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const std::unique_ptr<std::remove_pointer<HBITMAP>::type, GdiDelete> bitmap(
        CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return false;
    const HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY) != FALSE;
    SelectObject(memory.get(), old);
    GdiFlush();
    if (!copied) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    const auto* bgra = static_cast<const uint8_t*>(bits);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    CreateFoldersOf(pngPath);
    return WritePng(pngPath, width, height, rgb);
}

}  // namespace testsupport
