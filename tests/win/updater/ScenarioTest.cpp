// Tessmar Update end to end: the program runs against the simulated
// FTD2XX.dll, a test clicks its button and answers its message boxes, and the
// library's call log and memory show what reached the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "ConfigImage.h"
#include "DeviceSettings.h"
#include "UpdaterSession.h"
#include "support/Waits.h"

using updatertest::ShownBox;
using updatertest::UpdaterSession;

namespace {

const std::string kGoodDevice = std::string("serial=") + DeviceSettings::kExpectedSerial + "\n";
const ShownBox kWarning = {"Warning", "Please unplug all non-VX280 devices!", false};
const std::string kInfoCall = "61:dev,&,&,&,&,null";

ShownBox Error(const std::string& text) { return {"Tessmar Update", text, true}; }

// The expected image, word by word.
std::vector<std::uint16_t> ImageWords() {
    const ConfigImage::Image image = ConfigImage::Compose(ConfigImage::kHead, ConfigImage::kBlock);
    std::vector<std::uint16_t> words;
    for (size_t i = 0; i < ConfigImage::kWordCount; ++i) words.push_back(ConfigImage::WordAt(image, i));
    return words;
}

// The calls of one whole programming run, each succeeding, in order.
std::vector<std::string> FullRun() {
    std::vector<std::string> calls = {
        "1:0,&=0",         // open the first device
        kInfoCall + "=0",  // type and serial number
        "8:dev,8,0,0=0",  "9:dev,0,17,19=0", "7:dev,9600=0", "30:dev,&=0", kInfoCall + "=0", "29:dev,119=0",
    };
    const std::vector<std::uint16_t> words = ImageWords();
    for (size_t i = 0; i < words.size(); ++i) {
        calls.push_back("36:dev," + std::to_string(i) + "," + std::to_string(words[i]) + "=0");
    }
    calls.push_back(kInfoCall + "=0");
    for (const char* call : {"29:dev,16=0", "69:dev=0", "2:dev=0"}) calls.push_back(call);
    return calls;
}

// Index in FullRun() of the first word write.
constexpr size_t kFirstWrite = 8;

// The calls of a run that fails at FullRun()[failing] (with status, 0 when
// the call itself succeeds and its result is refused) and then closes the
// device.
std::vector<std::string> FailedRun(size_t failing, int status) {
    std::vector<std::string> all = FullRun();
    std::vector<std::string> calls(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(failing) + 1);
    std::string& last = calls.back();
    last = last.substr(0, last.rfind('=') + 1) + std::to_string(status);
    calls.push_back("2:dev=0");
    return calls;
}

// The checksum of the chip, computed here on its own to check the program's.
std::uint16_t ChecksumOf(const std::vector<std::uint16_t>& words) {
    std::uint16_t value = 0xAAAA;
    for (size_t i = 0; i < 63; ++i) {
        value ^= words[i];
        value = static_cast<std::uint16_t>((value << 1) | (value >> 15));
    }
    return value;
}

// words with words from on as an erased memory holds them.
std::vector<std::uint16_t> Erased(size_t from, std::vector<std::uint16_t> words) {
    for (size_t i = from; i < words.size(); ++i) words[i] = 0xFFFF;
    return words;
}

}  // namespace

TEST(UpdaterScenario, NoDeviceShowsOpenErrorAndTheButtonWorksAgain) {
    UpdaterSession session("attached=0");
    ASSERT_NE(session.Dialog(), nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("click " + std::to_string(round));
        EXPECT_EQ(session.Click(), (std::vector<ShownBox>{kWarning, Error("Open device error!")}));
        EXPECT_TRUE(IsWindow(session.Dialog()));
    }
    EXPECT_EQ(session.CallLog(), (std::vector<std::string>{"1:0,&=2", "1:0,&=2"}));
    EXPECT_TRUE(session.Memory().empty()) << "nothing was opened, so nothing closed";
    session.Close();
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(UpdaterScenario, ClickWhileTheWarningIsShownIsIgnored) {
    // The warning has no owner, so the dialog's button stays clickable under it.
    UpdaterSession session("attached=0");
    ASSERT_NE(session.Dialog(), nullptr);
    HWND button = GetDlgItem(session.Dialog(), updatertest::kButtonId);
    bool clickedAgain = false;
    const std::vector<ShownBox> boxes = session.Click([&](HWND) {
        if (clickedAgain) return;
        clickedAgain = true;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result);
    });
    EXPECT_EQ(boxes, (std::vector<ShownBox>{kWarning, Error("Open device error!")}));
    EXPECT_EQ(session.CallLog(), (std::vector<std::string>{"1:0,&=2"}));
}

// One way of closing the dialog while the warning is shown, as the window
// receives it.
struct CloseWay {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

void PrintTo(const CloseWay& way, std::ostream* out) { *out << way.name; }

class UpdaterClosedUnderTheWarning : public testing::TestWithParam<CloseWay> {};

TEST_P(UpdaterClosedUnderTheWarning, StopsBeforeTheDeviceIsOpened) {
    const CloseWay& way = GetParam();
    UpdaterSession session(kGoodDevice);
    ASSERT_NE(session.Dialog(), nullptr);
    HWND dialog = session.Dialog();
    bool closed = false;
    const std::vector<ShownBox> boxes = session.Click([&](HWND) {
        if (closed) return;
        closed = true;
        PostMessageA(dialog, way.message, way.wParam, way.lParam);
        // The warning is answered only once the close has taken effect.
        testsupport::WaitUntil([dialog] { return !IsWindowVisible(dialog); }, 20000);
        EXPECT_FALSE(IsWindowVisible(dialog)) << "the close did not end the dialog";
    });
    EXPECT_EQ(boxes, (std::vector<ShownBox>{kWarning}));
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.CallLog(), std::vector<std::string>{}) << "the device was never opened";
    EXPECT_TRUE(session.Memory().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdaterClosedUnderTheWarning,
                         testing::Values(CloseWay{"CloseMessage", WM_CLOSE, 0, 0},
                                         CloseWay{"CloseBox", WM_SYSCOMMAND, SC_CLOSE, 0},
                                         CloseWay{"AltF4", WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(KF_ALTDOWN) << 16},
                                         CloseWay{"Escape", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0}),
                         [](const testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

TEST(UpdaterScenario, ASerialLongerThan8WhoseFirst8MatchIsAccepted) {
    UpdaterSession session(std::string("serial=") + DeviceSettings::kExpectedSerial + "-B2\n");
    ASSERT_NE(session.Dialog(), nullptr);
    EXPECT_EQ(session.Click(), (std::vector<ShownBox>{kWarning, {"", "Updating firmware successfully!", true}}));
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.CallLog(), FullRun());
    EXPECT_EQ(session.Memory(), ImageWords());
}

TEST(UpdaterScenario, SuccessWritesTheImageInOrderAndExitsWithZero) {
    UpdaterSession session(kGoodDevice);
    ASSERT_NE(session.Dialog(), nullptr);
    EXPECT_EQ(session.Click(), (std::vector<ShownBox>{kWarning, {"", "Updating firmware successfully!", true}}));
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.CallLog(), FullRun());
    const std::vector<std::uint16_t> memory = session.Memory();
    ASSERT_EQ(memory.size(), 64u);
    EXPECT_EQ(memory, ImageWords());
    EXPECT_EQ(memory[63], ChecksumOf(memory));
}

TEST(UpdaterScenario, FailedReattachAsksToReplugAndExitsWithOne) {
    UpdaterSession session(kGoodDevice + "reattach_fails=1");
    ASSERT_NE(session.Dialog(), nullptr);
    EXPECT_EQ(session.Click(),
              (std::vector<ShownBox>{kWarning, {"", "Updating firmware finished,Please re-plug device!", true}}));
    EXPECT_EQ(session.WaitForExit(), 1);
    std::vector<std::string> expected = FullRun();
    expected[expected.size() - 2] = "69:dev=4";
    EXPECT_EQ(session.CallLog(), expected);
    EXPECT_EQ(session.Memory(), ImageWords());
}

TEST(UpdaterScenario, FailedWordWriteStopsThereAndTheNextClickWritesAllWords) {
    UpdaterSession session(kGoodDevice + "fail=36:11");
    ASSERT_NE(session.Dialog(), nullptr);
    EXPECT_EQ(session.Click(), (std::vector<ShownBox>{kWarning, Error("Write config error!")}));
    EXPECT_EQ(session.CallLog(), FailedRun(kFirstWrite + 10, 4));
    EXPECT_EQ(session.Memory(), Erased(10, ImageWords())) << "words 0 to 9 written, the rest untouched";

    EXPECT_EQ(session.Click(), (std::vector<ShownBox>{kWarning, {"", "Updating firmware successfully!", true}}));
    EXPECT_EQ(session.WaitForExit(), 0);
    std::vector<std::string> expected = FailedRun(kFirstWrite + 10, 4);
    const std::vector<std::string> second = FullRun();
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(session.CallLog(), expected);
    EXPECT_EQ(session.Memory(), ImageWords());
}

// One refused step: its message, the device closed, the dialog still open.
struct FailingStep {
    const char* name;
    const char* scenario;  // added to a good device's scenario
    const char* message;
    size_t failingCall;  // index in FullRun()
    int status;          // of the failing call
};

void PrintTo(const FailingStep& step, std::ostream* out) { *out << step.name; }

class UpdaterFailingStep : public testing::TestWithParam<FailingStep> {};

TEST_P(UpdaterFailingStep, ShowsItsMessageAndClosesTheDevice) {
    const FailingStep& step = GetParam();
    UpdaterSession session(kGoodDevice + step.scenario);
    ASSERT_NE(session.Dialog(), nullptr);
    // The call log as it stands while the error is shown: the device is
    // closed before the message appears.
    std::vector<std::string> logAtError;
    EXPECT_EQ(session.Click([&](HWND box) {
        if (GetWindow(box, GW_OWNER) == session.Dialog()) logAtError = session.CallLog();
    }),
              (std::vector<ShownBox>{kWarning, Error(step.message)}));
    EXPECT_EQ(logAtError, FailedRun(step.failingCall, step.status));
    EXPECT_EQ(session.CallLog(), FailedRun(step.failingCall, step.status));
    const size_t written = step.failingCall > kFirstWrite ? std::min<size_t>(step.failingCall - kFirstWrite, 64) : 0;
    EXPECT_EQ(session.Memory(), Erased(written, ImageWords()));
    EXPECT_TRUE(IsWindow(session.Dialog()));
    session.Close();
    EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UpdaterFailingStep,
    testing::Values(FailingStep{"FirstInfoCall", "fail=61:1", "Get device info error", 1, 4},
                    FailingStep{"NotFT232R", "type=6", "Not a FT232R device!", 1, 0},
                    FailingStep{"OtherSerial", "serial=TM280002", "Not a VX280 device!", 1, 0},
                    FailingStep{"ShortSerial", "serial=TM28", "Not a VX280 device!", 1, 0},
                    FailingStep{"DataCharacteristics", "fail=8:1", "Set data charateristics error!", 2, 4},
                    FailingStep{"FlowControl", "fail=9:1", "Set flow control error!", 3, 4},
                    FailingStep{"BaudRate", "fail=7:1", "Set BaudRate error!", 4, 4},
                    FailingStep{"GetLatency", "fail=30:1", "Get latency timer error!", 5, 4},
                    FailingStep{"SecondInfoCall", "fail=61:2", "Get device info error!", 6, 4},
                    FailingStep{"SecondInfoType", "type=5,6", "Not a FT232R device!", 6, 0},
                    FailingStep{"Latency119", "fail=29:1", "Set LatencyTimer error!", 7, 4},
                    FailingStep{"FirstWord", "fail=36:1", "Write config error!", kFirstWrite, 4},
                    FailingStep{"LastWord", "fail=36:64", "Write config error!", kFirstWrite + 63, 4},
                    FailingStep{"ThirdInfoCall", "fail=61:3", "Get device info error!", kFirstWrite + 64, 4},
                    FailingStep{"ThirdInfoType", "type=5,5,6", "Not a FT232R device!", kFirstWrite + 64, 0},
                    FailingStep{"Latency16", "fail=29:2", "Set latency timer error!", kFirstWrite + 65, 4}),
    [](const testing::TestParamInfo<FailingStep>& info) { return std::string(info.param.name); });
