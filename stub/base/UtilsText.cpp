// UtilsText.cpp - module Utils, pure part. See UtilsText.h.
#include "base/UtilsText.h"

#include "base/VSUB.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace Utils {

namespace {

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

// 0-based index of the first occurrence of sub in text at or after from,
// std::string::npos when none (an empty sub never occurs).
size_t FindFrom(const std::string& sub, const std::string& text, size_t from, bool ignoreCase) {
    if (sub.empty() || from >= text.size()) return std::string::npos;
    if (!ignoreCase) return text.find(sub, from);
    return UpperCase(text).find(UpperCase(sub), from);
}

// The exact decimal expansion of |value| (finite): integer digits, '.', and
// at least minFraction fractional digits (zeros added). A double is an
// integer times a power of two, so doubling or halving a decimal digit
// string that many times gives every digit exactly. Done here because
// std::to_chars carries 200 KB of tables and printf's formatting 25 KB into
// the launcher.
std::string ExactDecimal(double value, size_t minFraction) {
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    // |value| = m * 2^shift with m an integer of at most 53 bits.
    uint64_t m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    int shift = exponent - 53;
    std::string digits;  // most significant first; the last `fraction` are after the point
    size_t fraction = 0;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
    } while (m != 0);
    for (; shift > 0; --shift) {
        int carry = 0;
        for (size_t i = digits.size(); i-- > 0;) {
            const int d = (digits[i] - '0') * 2 + carry;
            digits[i] = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        if (carry != 0) digits.insert(digits.begin(), '1');
    }
    for (; shift < 0; ++shift) {
        int rest = 0;
        for (char& c : digits) {
            const int d = rest * 10 + (c - '0');
            c = static_cast<char>('0' + d / 2);
            rest = d % 2;
        }
        if (rest != 0) {
            digits += '5';
            ++fraction;
        }
    }
    if (fraction < minFraction) {
        digits.append(minFraction - fraction, '0');
        fraction = minFraction;
    }
    std::string integer = digits.substr(0, digits.size() - fraction);
    const size_t lead = integer.find_first_not_of('0');
    integer = lead == std::string::npos ? "0" : integer.substr(lead);
    return integer + "." + digits.substr(digits.size() - fraction);
}

int ToPos(size_t index) { return index == std::string::npos ? 0 : static_cast<int>(index) + 1; }

bool EqualSpan(const std::string& a, size_t aFrom, const std::string& b, bool ignoreCase) {
    for (size_t i = 0; i < b.size(); ++i) {
        char x = a[aFrom + i];
        char y = b[i];
        if (ignoreCase) {
            x = UpperChar(x);
            y = UpperChar(y);
        }
        if (x != y) return false;
    }
    return true;
}

template <typename Int>
bool TryParseDecimal(const std::string& text, Int& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) return false;
    // Accumulate as a negative number: its range includes the minimum.
    const Int minValue = std::numeric_limits<Int>::min();
    Int value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const Int digit = static_cast<Int>(c - '0');
        if (value < (minValue + digit) / 10) return false;  // value*10 - digit < min
        value = static_cast<Int>(value * 10 - digit);
    }
    if (!negative) {
        if (value == minValue) return false;
        value = static_cast<Int>(-value);
    }
    out = value;
    return true;
}

// The engine of Replace and ReplaceCI.
//
// The "search copy" with filler characters (UtilsText.h) is modelled without an
// actual filler byte: the copy is kept aligned with the result, and the
// search restarts behind the span that the fillers would occupy, which is
// exactly what unmatchable fillers achieve. The only case in which text in
// front of the last span can take part in a match is a replacement by the
// empty text (no fillers at all); there the search restarts len(old)-1
// characters in front of the joint, as a fresh search of the whole copy
// would find.
std::string ReplaceImpl(const std::string& text, const std::string& oldText, const std::string& newText, int first,
                        int last, bool ignoreCase) {
    if (oldText.empty()) return text;
    std::string copy = ignoreCase ? UpperCase(text) : text;
    const std::string pattern = ignoreCase ? UpperCase(oldText) : oldText;
    if (copy.find(pattern) == std::string::npos) return text;

    long long bound = last > 0 ? last : first;  // <= 0: no bound
    std::string result = text;
    const size_t oldLen = pattern.size();
    const size_t newLen = newText.size();
    size_t from = 0;
    size_t fillerEnd = 0;  // end of the rightmost filler span in the copy
    long long k = 0;
    for (;;) {
        const size_t p = copy.find(pattern, from);
        if (p == std::string::npos) break;
        ++k;
        if (k >= first) {
            result.replace(p, oldLen, newText);
            copy.replace(p, oldLen, newLen, '\0');  // fillers, never searched
            if (newLen > 0) {
                fillerEnd = p + newLen;
                from = fillerEnd;
            } else {
                // Nothing inserted: the two sides join and may form a match
                // that starts up to len(old)-1 characters in front of p, but
                // never inside an earlier filler span.
                from = p >= oldLen - 1 ? p - (oldLen - 1) : 0;
                if (from < fillerEnd) from = fillerEnd;
            }
        } else {
            // Skipped occurrence: the result keeps it; the copy gets as many
            // fillers as old has, so both stay aligned.
            copy.replace(p, oldLen, oldLen, '\0');
            fillerEnd = p + oldLen;
            from = fillerEnd;
        }
        if (bound > 0 && k >= bound) break;
    }
    return result;
}

// Days from 1970-01-01 to the given proleptic Gregorian date (H. Hinnant).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1970-01-01 to 1899-12-30.
const int64_t kAgentEpochDays = -25569;

const char kMonthList[] = "||JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC|";

}  // namespace

// ---------------------------------------------------------------------------
// Shared basics
// ---------------------------------------------------------------------------

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(const std::string& text) {
    std::string r = text;
    for (char& c : r) c = UpperChar(c);
    return r;
}

std::string LowerCase(const std::string& text) {
    std::string r = text;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string Trim(const std::string& text) { return TrimRight(TrimLeft(text)); }

std::string TrimLeft(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsTrimmed(text[i])) ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && IsTrimmed(text[n - 1])) --n;
    return text.substr(0, n);
}

bool SameText(const std::string& a, const std::string& b) { return a.size() == b.size() && EqualSpan(a, 0, b, true); }

bool TryParseInt32(const std::string& text, int32_t& out) { return TryParseDecimal<int32_t>(text, out); }
bool TryParseInt64(const std::string& text, int64_t& out) { return TryParseDecimal<int64_t>(text, out); }

int32_t StrToInt32Def(const std::string& text, int32_t def) {
    int32_t v = def;
    return TryParseInt32(text, v) ? v : def;
}

int64_t StrToInt64Def(const std::string& text, int64_t def) {
    int64_t v = def;
    return TryParseInt64(text, v) ? v : def;
}

// ---------------------------------------------------------------------------
// Searching and comparing
// ---------------------------------------------------------------------------

int PosCI(const std::string& sub, const std::string& text) { return ToPos(FindFrom(sub, text, 0, true)); }

int PosEx(const std::string& sub, const std::string& text, int from, bool ignoreCase) {
    if (from < 1) from = 1;
    if (static_cast<size_t>(from) > text.size()) return 0;
    return ToPos(FindFrom(sub, text, static_cast<size_t>(from) - 1, ignoreCase));
}

int PosExCI(const std::string& sub, const std::string& text, int from) { return PosEx(sub, text, from, true); }

int LastPos(const std::string& sub, const std::string& text) {
    if (sub.empty()) return 0;
    return ToPos(text.rfind(sub));
}

int PosFromEndCI(const std::string& sub, const std::string& text) {
    if (sub.empty()) return 0;
    const size_t p = UpperCase(text).rfind(UpperCase(sub));
    if (p == std::string::npos) return 0;
    return static_cast<int>(text.size() - (p + sub.size())) + 1;
}

bool StartsWith(const std::string& prefix, const std::string& text, bool ignoreCase) {
    if (prefix.empty() || prefix.size() > text.size()) return false;
    return EqualSpan(text, 0, prefix, ignoreCase);
}

bool EndsWith(const std::string& suffix, const std::string& text, bool ignoreCase) {
    if (suffix.size() > text.size()) return false;
    return EqualSpan(text, text.size() - suffix.size(), suffix, ignoreCase);
}

bool SameTextTrim(const std::string& a, const std::string& b) { return SameText(Trim(a), Trim(b)); }

// ---------------------------------------------------------------------------
// Splitting and changing
// ---------------------------------------------------------------------------

std::string Before(const std::string& text, const std::string& separator, const std::string& def) {
    const size_t p = FindFrom(separator, text, 0, false);
    return p == std::string::npos ? def : text.substr(0, p);
}

std::string After(const std::string& text, const std::string& separator, const std::string& def) {
    const size_t p = FindFrom(separator, text, 0, false);
    return p == std::string::npos ? def : text.substr(p + separator.size());
}

std::string Replace(const std::string& text, const std::string& oldText, const std::string& newText, int first,
                    int last) {
    return ReplaceImpl(text, oldText, newText, first, last, false);
}

std::string ReplaceCI(const std::string& text, const std::string& oldText, const std::string& newText, int first,
                      int last) {
    return ReplaceImpl(text, oldText, newText, first, last, true);
}

std::string ReplaceRepeat(const std::string& text, const std::string& oldText, const std::string& newText) {
    if (oldText.empty() || text.find(oldText) == std::string::npos || newText.find(oldText) != std::string::npos)
        return text;
    const size_t kMaxReplacements = 1000000;
    const size_t kMaxSize = size_t(64) * 1024 * 1024;
    std::string result = text;
    size_t from = 0;
    for (size_t n = 0; n < kMaxReplacements && result.size() <= kMaxSize; ++n) {
        const size_t p = result.find(oldText, from);
        if (p == std::string::npos) break;
        result.replace(p, oldText.size(), newText);
        // Everything ending before p is unchanged and held no occurrence.
        from = p >= oldText.size() - 1 ? p - (oldText.size() - 1) : 0;
    }
    return result;
}

std::string ReplaceChar(const std::string& text, char from, char to) {
    std::string r = text;
    for (char& c : r)
        if (c == from) c = to;
    return r;
}

std::string Reverse(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

// ---------------------------------------------------------------------------
// Quoting
// ---------------------------------------------------------------------------

std::string StripChar(const std::string& text, char c, bool any, bool once) {
    if (text.size() == 1 && text[0] == c) return std::string();
    if (text.size() < 2) return text;
    if (!any && !(text.front() == c && text.back() == c)) return text;
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == c) {
        ++begin;
        if (once) break;
    }
    while (end > begin && text[end - 1] == c) {
        --end;
        if (once) break;
    }
    return text.substr(begin, end - begin);
}

std::string Unquote(const std::string& text, bool any) { return StripChar(Trim(text), '"', any, false); }

std::string Quote(const std::string& text) { return "\"" + Unquote(text, true) + "\""; }

std::string QuoteWith(const std::string& text, char c, bool strip) {
    const std::string body = strip ? StripChar(text, c, true, false) : text;
    return std::string(1, c) + body + std::string(1, c);
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

std::string PadLeft(const std::string& text, int width, char c) {
    std::string s = text;
    int64_t w = width;
    if (w <= -3) {
        w = -w;
        if (static_cast<int64_t>(s.size()) > w) s = s.substr(0, static_cast<size_t>(w - 1)) + ".";
    }
    if (static_cast<int64_t>(s.size()) < w) s.insert(0, static_cast<size_t>(w) - s.size(), c);
    return s;
}

std::string ZeroPad(const std::string& text, int width) {
    if (width <= 0 || text.size() >= static_cast<size_t>(width)) return text;
    return std::string(static_cast<size_t>(width) - text.size(), '0') + text;
}

std::string ZeroPadInt(int64_t number, int width) { return ZeroPad(std::to_string(number), width); }

std::string BoolText(bool value) { return value ? "TRUE" : "FALSE"; }

std::string BoolDigit(bool value) { return value ? "1" : "0"; }

std::string IfThen(bool condition, const std::string& a, const std::string& b) { return condition ? a : b; }
int32_t IfThen(bool condition, int32_t a, int32_t b) { return condition ? a : b; }
int64_t IfThen(bool condition, int64_t a, int64_t b) { return condition ? a : b; }

int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }

int64_t EnsureRange(int64_t value, int64_t low, int64_t high) {
    int64_t r = value;
    if (r < low) r = low;
    if (r > high) r = high;
    return r;
}

std::string FloatFixed(double value, int digits, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (digits < 0) digits = 0;
    if (digits > 18) digits = 18;
    // The exact decimal expansion of the double, with the digit after the
    // kept ones.
    const bool negative = std::signbit(value);
    const std::string exact = ExactDecimal(value, static_cast<size_t>(digits) + 1);
    const size_t dot = exact.find('.');
    // Digits kept (integer part and `digits` decimals), then round half away
    // from zero on the exact value: the next digit decides.
    std::string kept = exact.substr(0, dot) + exact.substr(dot + 1, static_cast<size_t>(digits));
    if (exact[dot + 1 + static_cast<size_t>(digits)] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(0, 1, '1');
        else
            ++kept[i - 1];
    }
    std::string s = kept.substr(0, kept.size() - static_cast<size_t>(digits));
    if (digits > 0) {
        s += decimalSeparator;
        s += kept.substr(kept.size() - static_cast<size_t>(digits));
    }
    if (negative && kept.find_first_not_of('0') != std::string::npos) s.insert(0, 1, '-');
    return s;
}

std::string RandomTextSeeded(int64_t low, int64_t high, uint64_t seed) {
    if (low > high) std::swap(low, high);
    std::mt19937_64 engine(seed);
    std::uniform_int_distribution<int64_t> dist(low, high);
    return std::to_string(dist(engine));
}

std::string RandomText(int64_t low, int64_t high) {
    // Reseeded from the clock on every call. A per-process counter is mixed in
    // so that two calls within one clock tick still draw different seeds.
    static std::atomic<uint64_t> calls{0};
    const uint64_t wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const uint64_t mono = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t n = calls.fetch_add(1, std::memory_order_relaxed);
    const uint64_t seed = wall ^ (mono * 0x9E3779B97F4A7C15ULL) ^ (n << 32) ^ n;
    return RandomTextSeeded(low, high, seed);
}

int64_t ParseIntBase(const std::string& text, int base) {
    if (base < 2 || base > 16) return -1;
    const std::string s = Trim(UpperCase(text));
    uint64_t result = 0;
    uint64_t weight = 1;
    for (size_t i = s.size(); i-- > 0;) {
        const char c = s[i];
        uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint64_t>(c - 'A' + 10);
        else
            return -1;
        result += digit * weight;
        weight *= static_cast<uint64_t>(base);
    }
    return static_cast<int64_t>(result);
}

int64_t ParseHex(const std::string& text) {
    std::string s = Trim(text);
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
    return ParseIntBase(s, 16);
}

// ---------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------

int64_t FieldsToAgentSeconds(const DateTimeFields& t) {
    // Normalise the month so that months outside 1..12 carry into the year.
    const int64_t monthIndex = static_cast<int64_t>(t.month) - 1;
    const int64_t year = static_cast<int64_t>(t.year) + FloorDiv(monthIndex, 12);
    const int64_t month = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
    const int64_t days = DaysFromCivil(year, month, 1) + (static_cast<int64_t>(t.day) - 1) - kAgentEpochDays;
    const int64_t seconds = days * 86400 + static_cast<int64_t>(t.hour) * 3600 + static_cast<int64_t>(t.minute) * 60 +
                            static_cast<int64_t>(t.second);
    return seconds + FloorDiv(static_cast<int64_t>(t.millisecond) + 500, 1000);
}

DateTimeFields AgentSecondsToFields(int64_t seconds) {
    // Remainder first: days * 86400 of the most negative counts is out of
    // range of int64.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days + kAgentEpochDays, y, m, d);
    DateTimeFields t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.millisecond = 0;
    return t;
}

std::string FormatDateMon(const DateTimeFields& date) {
    return ZeroPadInt(date.day, 2) + "-" + SUB::Get(kMonthList, date.month, "") + "-" + ZeroPadInt(date.year, 4);
}

std::string FormatDateMon(int64_t agentSeconds) { return FormatDateMon(AgentSecondsToFields(agentSeconds)); }

std::string FormatDateMonTime(const DateTimeFields& dateTime) {
    return FormatDateMon(dateTime) + " " + ZeroPadInt(dateTime.hour, 2) + ":" + ZeroPadInt(dateTime.minute, 2) + ":" +
           ZeroPadInt(dateTime.second, 2);
}

std::string FormatDateMonTime(int64_t agentSeconds) { return FormatDateMonTime(AgentSecondsToFields(agentSeconds)); }

}  // namespace Utils
