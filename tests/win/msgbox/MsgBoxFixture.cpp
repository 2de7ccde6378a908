// Shows one message box described by its command line and exits with the
// answer, so that tests can drive the box from outside as a user would.
//
// Arguments, each "name=value":
//   entry=rich|error|attention|yesno|okcancel   (default rich)
//   owner=N          owner mode 0, 1, 2 (default 1)
//   ownerwindow=1    first show a window of its own and make it active; with
//                    owner=handle that window is passed as the owner
//   text=, caption=, timeout= (ms), flags= (hex), charset=, buttons=
//   font=face,size,charset      SetMsgBoxFont before the box
//   autoplay=1       SetAutoPlayCancel(true) before the box
//
// Exit code: the result code for entry=rich; 1 / 0 for yesno and okcancel;
// 0 for error and attention. With ownerwindow=1, 0x100 is added when that
// window is enabled again after the box and 0x200 when it is active again.
#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>

#include "base/VSUB.h"
#include "msgbox/VMsgBox.h"

namespace {

std::map<std::string, std::string> ParseArguments() {
    std::map<std::string, std::string> args;
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        const size_t eq = arg.find('=');
        if (eq != std::string::npos) args[arg.substr(0, eq)] = arg.substr(eq + 1);
    }
    return args;
}

std::string Arg(const std::map<std::string, std::string>& args, const std::string& name, const std::string& def = "") {
    const auto it = args.find(name);
    return it == args.end() ? def : it->second;
}

int IntArg(const std::map<std::string, std::string>& args, const std::string& name, int def) {
    const std::string v = Arg(args, name);
    return v.empty() ? def : static_cast<int>(std::strtol(v.c_str(), nullptr, 0));
}

HWND CreateOwnerWindow(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "MsgBoxFixtureOwner";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "Fixture owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200,
                                nullptr, nullptr, instance, nullptr);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace VMsgBox;
    const auto args = ParseArguments();
    const std::string font = Arg(args, "font");
    if (!font.empty()) {
        const std::string list = "," + font + ",";
        SetMsgBoxFont(SUB::Get(list, 0, ""), SUB::GetInt(list, 1, 0), static_cast<uint8_t>(SUB::GetInt(list, 2, 1)));
    }
    if (Arg(args, "autoplay") == "1") SetAutoPlayCancel(true);

    HWND ownerWindow = Arg(args, "ownerwindow") == "1" ? CreateOwnerWindow(instance) : nullptr;
    const std::string ownerArg = Arg(args, "owner", "1");
    const OwnerMode owner =
        ownerArg == "handle" ? OwnerWindow(ownerWindow) : static_cast<OwnerMode>(std::atoi(ownerArg.c_str()));
    const std::string entry = Arg(args, "entry", "rich");
    const std::string text = Arg(args, "text");
    const std::string caption = Arg(args, "caption");
    const int timeout = IntArg(args, "timeout", 0);
    const auto charset = static_cast<uint8_t>(IntArg(args, "charset", 1));
    const std::string buttons = Arg(args, "buttons");

    int code = 0;
    if (entry == "error") {
        ShowErrorBox(owner, text, caption, charset, buttons);
    } else if (entry == "attention") {
        ShowAttentionBox(owner, text, caption, timeout, charset, buttons);
    } else if (entry == "yesno") {
        code = AskYesNo(owner, text, caption, timeout, charset, buttons) ? 1 : 0;
    } else if (entry == "okcancel") {
        code = AskOkCancel(owner, text, caption, charset, buttons) ? 1 : 0;
    } else {
        const uint32_t flags = static_cast<uint32_t>(std::strtoul(Arg(args, "flags", "0").c_str(), nullptr, 16));
        code = ShowRichMsgBox(owner, text, caption, timeout, flags, charset, Arg(args, "buttons", kDefaultButtonTexts));
    }
    if (ownerWindow) {
        if (IsWindowEnabled(ownerWindow)) code |= 0x100;
        if (GetActiveWindow() == ownerWindow) code |= 0x200;
        DestroyWindow(ownerWindow);
    }
    return code;
}
