// UtilsText.h - module Utils, pure part: text, number and date helpers
// plus the shared basics (upper-casing, trimming, strict
// decimal conversion) that the delimited lists and the other modules build on.
//
// Conventions of every function below:
// - Texts are single-byte strings (std::string, which may hold NUL bytes;
//   NUL is an ordinary character here).
// - Character positions count from 1; 0 means "not found".
// - Case-insensitive means: compared after upper-casing the ASCII letters
//   a..z only (UpperCase); every other byte stays as it is.
// - Trimmed means: leading and trailing bytes with codes 0..32 removed.
// - Nothing throws (except std::bad_alloc); failures give the documented
//   default, the empty text, false, 0 or -1.
// - No <windows.h>: whatever needs the user's locale (decimal separator) is
//   a parameter, filled in by the Win32 side.
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// ---------------------------------------------------------------------------
// Shared basics
// ---------------------------------------------------------------------------

// ASCII-only case mapping: a..z <-> A..Z, all other bytes unchanged.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);
char UpperChar(char c);

// Remove bytes with codes 0..32 from both ends / the start / the end.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Equality after UpperCase of both (no trimming).
bool SameText(const std::string& a, const std::string& b);

// Strict decimal conversion ("standard conversion of decimal integer text",
// used by SUB::GetInt and by every integer read from a text).
// Accepted: an optional single '+' or '-' followed by one or more ASCII
// digits '0'..'9', and nothing else. Leading zeros are allowed ("007").
// Rejected (returns false, `out` untouched): the empty text, a sign alone,
// any blank or control character anywhere (callers trim first when they
// want to), hexadecimal prefixes ("$", "0x"), decimal points, exponents,
// thousands separators, and any value outside the target type's range.
bool TryParseInt32(const std::string& text, int32_t& out);
bool TryParseInt64(const std::string& text, int64_t& out);
// The same, with a default for text that is no valid number.
int32_t StrToInt32Def(const std::string& text, int32_t def);
int64_t StrToInt64Def(const std::string& text, int64_t def);

// ---------------------------------------------------------------------------
// Searching and comparing. An empty sub never occurs.
// ---------------------------------------------------------------------------

// Position of the first case-insensitive occurrence of sub in text, 0 if none.
int PosCI(const std::string& sub, const std::string& text);
// Position of the first occurrence starting at or after `from`
// (from <= 1 searches the whole text; from > length gives 0).
int PosEx(const std::string& sub, const std::string& text, int from, bool ignoreCase = false);
int PosExCI(const std::string& sub, const std::string& text, int from);
// Position of the last (case-sensitive) occurrence, 0 if none.
int LastPos(const std::string& sub, const std::string& text);
// For the last case-insensitive occurrence: characters from its last
// character to the end of the text, plus 1 (an occurrence ending the text
// gives 1); 0 if none.
int PosFromEndCI(const std::string& sub, const std::string& text);
// True when prefix occurs at position 1; an empty prefix gives false.
bool StartsWith(const std::string& prefix, const std::string& text, bool ignoreCase = false);
// True when the last length(suffix) characters of text equal suffix.
// An empty suffix gives true (its zero last characters match); a suffix
// longer than the text gives false.
bool EndsWith(const std::string& suffix, const std::string& text, bool ignoreCase = false);
// Equal after trimming both, case-insensitively.
bool SameTextTrim(const std::string& a, const std::string& b);

// ---------------------------------------------------------------------------
// Splitting and changing
// ---------------------------------------------------------------------------

// Text before / after the first occurrence of separator; `def` when the
// separator does not occur (an empty separator never occurs).
std::string Before(const std::string& text, const std::string& separator, const std::string& def);
std::string After(const std::string& text, const std::string& separator, const std::string& def);

// Replace occurrences `first`..`last` (counted from 1) of oldText by newText,
// case-sensitively:
//   (0,0) every occurrence, (n,0) only the n-th, (n,m) the n-th to the m-th,
//   (0,m) the first m; first > last (both > 0) replaces nothing.
// Text inserted by a replacement is never searched again. Occurrences are
// searched in a "search copy" in which each replaced occurrence is overwritten
// by len(newText) filler characters that never match, and each skipped
// occurrence (k < first) by len(oldText) fillers, so the copy stays aligned
// with the result. Consequence for an empty newText (no fillers): the
// text on both sides of a deleted occurrence joins up in the search copy and
// may form a further occurrence, which is replaced too
// (Replace("aabb", "ab", "", 0, 0) gives "").
std::string Replace(const std::string& text, const std::string& oldText, const std::string& newText, int first = 0,
                    int last = 0);
// The same with a case-insensitive search; unchanged parts keep their case.
std::string ReplaceCI(const std::string& text, const std::string& oldText, const std::string& newText, int first = 0,
                      int last = 0);
// If oldText occurs and newText does not contain oldText: replace the first
// occurrence again and again (re-searching the changed text) until oldText no
// longer occurs. Otherwise the text is returned unchanged.
// Safety net against runaway growth: the loop also stops after 1,000,000
// replacements or once the text exceeds 64 MiB, returning the text reached.
std::string ReplaceRepeat(const std::string& text, const std::string& oldText, const std::string& newText);
// Every byte `from` becomes `to`.
std::string ReplaceChar(const std::string& text, char from, char to);
// The bytes in reverse order.
std::string Reverse(const std::string& text);

// ---------------------------------------------------------------------------
// Quoting
// ---------------------------------------------------------------------------

// 1. A text that is exactly `c` becomes empty.
// 2. A text of at least 2 characters is stripped when `any` is set, or when
//    it both begins and ends with `c`.
// 3. Stripping removes `c` from the start while the text begins with it (only
//    once when `once` is set), then likewise from the end.
std::string StripChar(const std::string& text, char c, bool any, bool once);
// StripChar(Trim(text), '"', any, false).
std::string Unquote(const std::string& text, bool any);
// '"' + Unquote(text, true) + '"'.
std::string Quote(const std::string& text);
// c + text + c; with strip set the text first goes through
// StripChar(text, c, true, false).
std::string QuoteWith(const std::string& text, char c, bool strip);

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

// The text preceded by as many `c` as bring it to `width` (longer texts
// unchanged). When width <= -3, |width| is the width and a longer text is
// first cut to |width| - 1 characters followed by ".". A width of -1 or -2
// pads nothing and cuts nothing.
std::string PadLeft(const std::string& text, int width, char c = ' ');
// Preceded by '0' up to width; longer texts unchanged.
std::string ZeroPad(const std::string& text, int width);
// ZeroPad of the decimal form of number. The zeros go in front of the whole
// decimal text, sign included (ZeroPadInt(-5, 3) gives "0-5"); callers pass
// non-negative numbers.
std::string ZeroPadInt(int64_t number, int width);
// "TRUE" / "FALSE".
std::string BoolText(bool value);
// "1" / "0" (a one-character text, so that it concatenates safely).
std::string BoolDigit(bool value);
// a when the condition holds, else b.
std::string IfThen(bool condition, const std::string& a, const std::string& b);
int32_t IfThen(bool condition, int32_t a, int32_t b);
int64_t IfThen(bool condition, int64_t a, int64_t b);
int64_t Min(int64_t a, int64_t b);
int64_t Max(int64_t a, int64_t b);
// value raised to low, then lowered to high, in that order (so with
// low > high the result is always high: EnsureRange(3, 5, 1) gives 1).
int64_t EnsureRange(int64_t value, int64_t low, int64_t high);

// Fixed-point text of value with `digits` decimals (clamped to 0..18),
// decimalSeparator between integer part and decimals (no separator and no
// decimals when digits is 0), no thousands separators. Rounded half away from
// zero on the exact binary value of the double: 2.5 -> "3", 0.0625 with 3 digits -> "0.063" (a 64 KiB
// megabyte text), but 1.005 with 2 digits -> "1.00" because that double lies
// just below 1.005. A result whose digits are all zero carries no minus sign
// ("0.00" for -0.001). NaN gives "NAN", infinities "INF" / "-INF".
// The Win32 side passes the user's locale separator; the setup launch's megabyte text
// passes '.'.
std::string FloatFixed(double value, int digits, char decimalSeparator = '.');

// Decimal text of a random integer from low to high inclusive (the bounds are
// swapped when low > high). The generator is reseeded from the clock
// (nanosecond resolution) on every call.
std::string RandomText(int64_t low, int64_t high);
// The same with an explicit seed (deterministic; for tests and for callers
// that bring their own seed).
std::string RandomTextSeeded(int64_t low, int64_t high, uint64_t seed);

// Value of a number in base 2..16: the text is upper-cased and trimmed, then
// read from its last character to its first, each a digit of "0".."9",
// "A".."F" (value 0..15, not checked against the base); digit value times the
// current weight is added, and the weight is multiplied by base after each
// digit. A character that is no digit gives -1; an empty text gives 0.
// A base outside 2..16 gives -1. Arithmetic wraps modulo 2^64 (no overflow
// check, never undefined behaviour).
int64_t ParseIntBase(const std::string& text, int base);
// ParseIntBase(text, 16) after one leading "0x" / "0X" is removed. The text
// is trimmed before the prefix test, so " 0x1f " also gives 31.
int64_t ParseHex(const std::string& text);

// ---------------------------------------------------------------------------
// Dates (used by the agent's descriptor files, update cycle and scheduling)
// ---------------------------------------------------------------------------

// A plain broken-down local date and time (proleptic Gregorian calendar).
// Month 1..12, day 1..31, hour 0..23, minute/second 0..59, millisecond 0..999.
// The Win32 side fills it from a SYSTEMTIME (GetLocalTime).
struct DateTimeFields {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Agent time: local time as whole seconds since
// 30 December 1899 00:00, i.e. the Delphi date-time value times 86400,
// rounded. The scale is linear also before 1899 (negative counts).
// Conversion from fields rounds the milliseconds half up (500 ms -> +1 s);
// fields out of their ranges are taken arithmetically (month 13 = January of
// the next year, day 0 = last day of the previous month, and so on).
int64_t FieldsToAgentSeconds(const DateTimeFields& t);
// Inverse of the above (millisecond 0). Works for every int64 that maps to a
// year representable in int.
DateTimeFields AgentSecondsToFields(int64_t seconds);

// Day with two digits, "-", the month's three-letter upper-case abbreviation
// (field `month` of "||JAN|FEB|...|DEC|"; a month outside 1..12 gives an empty
// abbreviation), "-", the year with (at least) four digits: "05-MAR-2024".
std::string FormatDateMon(const DateTimeFields& date);
std::string FormatDateMon(int64_t agentSeconds);
// FormatDateMon, one blank, "HH:NN:SS" (24-hour, two digits each):
// "05-MAR-2024 14:03:07".
std::string FormatDateMonTime(const DateTimeFields& dateTime);
std::string FormatDateMonTime(int64_t agentSeconds);

}  // namespace Utils
