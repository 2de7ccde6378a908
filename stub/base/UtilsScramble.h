// UtilsScramble.h - module Utils, pure part: the reversible scrambling of
// announcement files. A scrambled text is "Scrambled=01", one key character
// (code 33..122) and the text with each byte XORed with (position + key) on
// odd positions and (position - key) on even ones, modulo 256; optionally the
// whole result written as upper-case hexadecimal pairs.
// It hides the text from casual reading; it is no protection.
#pragma once

#include <string>

namespace Utils {

// The marker a scrambled text begins with.
extern const char* const kScrambleMarker;  // "Scrambled=01"

// encode set: a text that does not yet begin with the marker is scrambled
// with a key drawn at random from 33..122; with hex set the result is then
// written as hexadecimal digits. A text that already begins with the marker,
// and the empty text, are returned unchanged.
// encode not set: with hex set the text is first read as hexadecimal pairs
// (an invalid pair, or a lone last digit of a one-character text, gives the
// byte 255; a last odd character of a longer text is dropped). A text that
// then begins with the marker is unscrambled; the bare marker with nothing
// after it gives the empty text. Any other text is returned unchanged (the
// input as given, not its hexadecimal reading).
// Never fails.
std::string ScrambleText(const std::string& text, bool encode, bool hex);

// ScrambleText with the key for encoding given (taken modulo 256) instead
// of drawn at random; decoding ignores it. For tests and reproducible output.
std::string ScrambleTextWithKey(const std::string& text, bool encode, bool hex, int key);

}  // namespace Utils
