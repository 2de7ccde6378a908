// Charsets.h - module Utils, pure constants: the character sets of the
// package's texts that read right to left. The message boxes, the extraction
// dialogs and the main window all lay such texts out from the right.
#pragma once

namespace Utils {

constexpr int kHebrewCharset = 177;
constexpr int kArabicCharset = 178;

// True for the Hebrew and Arabic character sets.
constexpr bool IsRightToLeftCharset(int charset) { return charset == kHebrewCharset || charset == kArabicCharset; }

}  // namespace Utils
