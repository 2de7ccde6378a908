// Message-box markup, bold runs and the layout arithmetic on arbitrary text
// (texts come from package sections and descriptor files). Parts (cut at
// NUL): the text, the caption, the button list, then numbers for the font
// size, the flags, the charset and the owner mode.
#include "FuzzSupport.h"
#include "msgbox/MsgBoxModel.h"
#include "msgbox/MsgLayout.h"
#include "msgbox/MsgMarkup.h"

namespace {

// A stand-in for the system's text extent: 7 pixels per character.
int Extent(const std::string& piece) { return static_cast<int>(piece.size()) * 7; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Fuzz::Parts parts(data, size);
    const std::string& text = parts[0];
    const std::string& caption = parts[1];
    const std::string buttons = parts.Count() > 2 ? parts[2] : VMsgBox::kDefaultButtonTexts;

    // Markup: the expansion only replaces markers; bold runs lie inside the
    // final text, in order of their openers, start <= end.
    const std::string expanded = VMsgBox::ExpandMsgMarkup(text);
    FUZZ_CHECK(expanded.size() <= text.size());
    const VMsgBox::RichText rich = VMsgBox::BuildRichText(text);
    FUZZ_CHECK(rich.text.size() <= expanded.size());
    for (const VMsgBox::BoldRun& run : rich.runs) {
        FUZZ_CHECK(run.start >= 0 && run.start <= run.end && static_cast<size_t>(run.end) <= rich.text.size());
    }
    const VMsgBox::RichText again = VMsgBox::ExtractBoldRuns(expanded);
    FUZZ_CHECK(again.text.size() <= expanded.size());

    // The request as the box composes it, then the layout.
    const uint32_t flags = static_cast<uint32_t>(Fuzz::Number(parts[4]));
    const int charset = Fuzz::Number32(parts[5]);
    const VMsgBox::OwnerMode owner = static_cast<VMsgBox::OwnerMode>(static_cast<uint64_t>(Fuzz::Number(parts[6])) % 4);
    const VMsgBox::BoxRequest request = VMsgBox::ComposeRequest(owner, text, caption, flags, charset);
    FUZZ_CHECK((request.flags & flags) == flags);
    const VMsgBox::RichText shown = VMsgBox::BuildRichText(request.text);

    const int points = Fuzz::Number32(parts[3]);  // FontSize from a file: any 32-bit number
    const int fontHeight = VMsgBox::FontHeightForPoints(points, 96);
    if (points >= 0 && points <= 1000) FUZZ_CHECK(fontHeight <= 0);
    const int lineHeight = VMsgBox::LineHeight(points >= 1 && points <= 72 ? -fontHeight : 13, 0, caption);
    const VMsgBox::Size measured = VMsgBox::MeasureText(shown.text, lineHeight, Extent);
    FUZZ_CHECK(measured.width >= 10 && measured.width <= VMsgBox::kMaxTextWidth);
    FUZZ_CHECK(measured.height >= lineHeight);
    const int width = VMsgBox::FitBoldWidth(measured, [&measured](int w) {
        return VMsgBox::Size{w, measured.height * (w > measured.width + 50 ? 1 : 2)};
    });
    FUZZ_CHECK(width >= measured.width);
    const VMsgBox::Size textSize{width, measured.height};
    const VMsgBox::Size outer = VMsgBox::BoxOuterSize(textSize, VMsgBox::Size{3, 3}, 20);
    FUZZ_CHECK(outer.width >= 360 && outer.width >= textSize.width && outer.height >= textSize.height);
    const VMsgBox::Size client{outer.width - 6, outer.height - 26};
    const VMsgBox::Rect placed = VMsgBox::TextPlacement(client, textSize);
    FUZZ_CHECK(placed.left >= VMsgBox::kBandWidth && placed.left + placed.width <= client.width);

    // Buttons and keys.
    const std::vector<VMsgBox::BoxButton> set = VMsgBox::ButtonsForSet(static_cast<int>(flags & 0xF), buttons);
    FUZZ_CHECK(set.size() <= 3);
    std::vector<std::string> texts;
    for (const VMsgBox::BoxButton& b : set) texts.push_back(b.text);
    const int count = static_cast<int>(set.size());
    for (int slot = 0; slot < count; ++slot) {
        const VMsgBox::Rect r = VMsgBox::ButtonPlacement(client, slot, count);
        FUZZ_CHECK(r.width == VMsgBox::kButtonWidth && r.height == VMsgBox::kButtonHeight);
    }
    const int focus = VMsgBox::FocusSlot(Fuzz::Number32(parts[7]), count);
    FUZZ_CHECK(focus >= 0 && focus < (count < 1 ? 1 : count));
    const char ch = text.empty() ? 'O' : text[0];
    const int alt = VMsgBox::AltMnemonicSlot(ch, texts);
    FUZZ_CHECK(alt >= -1 && alt < count);
    const int letter = VMsgBox::LetterKeySlot(static_cast<unsigned char>(ch), texts);
    FUZZ_CHECK(letter >= -1 && letter < count);
    return 0;
}
