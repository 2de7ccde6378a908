// VSUB.cpp - class SUB, operations on delimited lists.
// See VSUB.h for the data model and the handling of NUL bytes and exhausted delimiters.
#include "base/VSUB.h"

#include "base/UtilsText.h"

namespace {

// Candidate delimiters of Redelimit, in the order they are tried.
const char kCandidates[] = {'|', '*', '^', '!', '~', '@', '#', '$', '&', static_cast<char>(0xFF)};

// Linear scan over every field; Redelimit and Put use it to tell whether a delimiter would collide
// with field content.
bool AnyContains(const std::vector<std::string>& fields, char c) {
    for (const std::string& f : fields)
        if (f.find(c) != std::string::npos) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Internal helpers
// ---------------------------------------------------------------------------

std::vector<std::string> SUB::Fields(const std::string& list) {
    // Relies on Count: the first character is the delimiter and the list ends with it, so each of
    // the n fields lies between two consecutive delimiters; "|a||b|" gives "a", "" and "b".
    std::vector<std::string> fields;
    const int n = Count(list);
    if (n <= 0) return fields;
    fields.reserve(static_cast<size_t>(n));
    const char d = list[0];
    size_t start = 1;
    for (int i = 0; i < n; ++i) {
        const size_t end = list.find(d, start);  // exists: Count counted it
        fields.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string SUB::Join(char delimiter, const std::vector<std::string>& fields) {
    // With no fields the result is the lone delimiter, which Count reads as 0 fields because it is
    // shorter than 2.
    std::string r(1, delimiter);
    for (const std::string& f : fields) {
        r += f;
        r += delimiter;
    }
    return r;
}

bool SUB::BuildRedelimited(const std::vector<std::string>& fields, std::string& out) {
    // Equivalent to Redelimit on a NUL-separated working text (the
    // NULs never coincide with a candidate), except that NUL bytes inside a
    // field stay field content instead of becoming delimiters.
    if (fields.empty()) {
        out.clear();  // the working text "\0" alone: one character -> empty
        return true;
    }
    // Takes the first candidate missing from all fields: fields "a|b" and "c" rule out '|', so '*'
    // is used and the result is "*a|b*c*".
    for (char c : kCandidates) {
        if (!AnyContains(fields, c)) {
            out = Join(c, fields);
            return true;
        }
    }
    return false;  // all ten candidates occur: refused
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

int SUB::Count(const std::string& list) {
    if (list.size() < 2) return 0;
    const char d = list[0];
    // Without a closing delimiter the list counts as empty: "|a|b" gives 0, while "||" gives 1,
    // one empty field.
    if (list.back() != d) return 0;
    int n = 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i] == d) ++n;
    return n;
}

std::string SUB::Get(const std::string& list, int index, const std::string& def) {
    // An empty field also yields def, not the empty text: Get("|a||b|", 1, "x") is "x". A missing
    // closing delimiter makes the last field unreachable, so Get("|a|b", 1, "x") is "x" as well.
    if (list.empty() || (list.size() == 1 && list[0] == '\0')) return def;
    if (index < 0) return def;
    const char d = list[0];
    size_t start = 1;
    for (int i = 0;; ++i) {
        const size_t end = list.find(d, start);
        if (end == std::string::npos) return def;
        if (i == index) return end > start ? list.substr(start, end - start) : def;
        start = end + 1;
    }
}

int32_t SUB::GetInt(const std::string& list, int index, int32_t def) {
    return Utils::StrToInt32Def(Get(list, index, ""), def);
}

int SUB::IndexOf(const std::string& list, const std::string& item, bool prefix, int def) {
    const std::string l = Utils::UpperCase(Utils::Trim(list));
    const std::string it = Utils::UpperCase(Utils::Trim(item));
    if (l.empty() || it.empty()) return def;
    const char d = l[0];
    std::string pattern = std::string(1, d) + it;
    if (!prefix) pattern += d;
    const size_t p = l.find(pattern);
    if (p == std::string::npos) return def;
    // The index is the number of delimiters from position 1 up to the match: in "|X|AB|" the
    // prefix pattern "|A" is found at 2, and l[2] is the one delimiter counted, giving index 1.
    int n = 0;
    for (size_t i = 1; i <= p; ++i)
        if (l[i] == d) ++n;
    return n;
}

bool SUB::Exists(const std::string& list, const std::string& item, bool ignoreCase) {
    const std::string l = Utils::Trim(list);
    const std::string it = Utils::Trim(item);
    if (l.empty() || it.empty()) return false;
    const char d = l[0];
    const std::string pattern = std::string(1, d) + it + std::string(1, d);
    // PosCI is treated as giving a 1-based position with 0 for no match, as GetValue also assumes.
    if (ignoreCase) return Utils::PosCI(pattern, l) > 0;
    return l.find(pattern) != std::string::npos;
}

std::string SUB::GetValue(const std::string& list, const std::string& key, const std::string& notFoundDef,
                          const std::string& emptyDef) {
    // Needs at least one character between the delimiters and a closing delimiter matching the
    // first.
    if (list.size() <= 2 || list.back() != list.front()) return notFoundDef;
    const char d = list[0];
    std::string pattern = std::string(1, d) + key;
    // The key may already carry its "=", so it is not doubled.
    if (key.empty() || key.back() != '=') pattern += '=';

    // (a) one blank after each delimiter, left to right, each handled once;
    // (b) blanks directly before "=", repeatedly.
    std::string copy = Utils::Replace(list, std::string(1, d) + " ", std::string(1, d), 0, 0);
    copy = Utils::ReplaceRepeat(copy, " =", "=");

    const int pos = Utils::PosCI(pattern, copy);
    if (pos == 0) return notFoundDef;
    // Example: "|x=1| y =2|" with key "y" becomes "|x=1|y=2|"; "|y=" is found at 1-based position
    // 5, so start = 4 + 3 = 7 and the value is "2". Blanks after the "=" are kept.
    const size_t start = static_cast<size_t>(pos - 1) + pattern.size();
    const size_t end = copy.find(d, start);
    const std::string value = copy.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return value.empty() ? emptyDef : value;
}

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

std::string SUB::Keys(const std::string& list) {
    std::vector<std::string> parts;
    for (const std::string& f : Fields(list)) {
        const size_t eq = f.find('=');
        // A field without "=" still adds an empty key, so Keys and Values stay aligned index by
        // index.
        parts.push_back(eq == std::string::npos ? std::string() : f.substr(0, eq));
    }
    std::string out;
    return BuildRedelimited(parts, out) ? out : std::string();
}

std::string SUB::Values(const std::string& list) {
    std::vector<std::string> parts;
    for (const std::string& f : Fields(list)) {
        const size_t eq = f.find('=');
        // Everything after the first "=" is the value, so "a=b=c" gives "b=c".
        parts.push_back(eq == std::string::npos ? std::string() : f.substr(eq + 1));
    }
    std::string out;
    return BuildRedelimited(parts, out) ? out : std::string();
}

void SUB::SplitPairs(const std::string& list, std::string& keys, std::string& values) {
    keys = Keys(list);
    values = Values(list);
}

std::string SUB::JoinPairs(const std::string& keys, const std::string& values, bool trim) {
    const std::string k = trim ? TrimEmpty(keys, true, false) : keys;
    const std::string v = trim ? TrimEmpty(values, true, false) : values;
    // Only trailing empty fields are trimmed; the shorter side is padded with empty text through
    // Get's default, so keys "|a|b|" and values "|1|" give "|a=1|b=|".
    const int n = Count(k) > Count(v) ? Count(k) : Count(v);
    std::vector<std::string> parts;
    parts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) parts.push_back(Get(k, i, "") + "=" + Get(v, i, ""));
    std::string out;
    return BuildRedelimited(parts, out) ? out : std::string();
}

std::string SUB::Delete(const std::string& list, int index) {
    if (list.empty()) return list;
    // An index at or beyond the field count returns the list untouched.
    if (index >= Count(list)) return list;
    std::vector<std::string> fields = Fields(list);
    if (index >= 0) fields.erase(fields.begin() + index);
    return Join(list[0], fields);
}

std::string SUB::Put(const std::string& list, int index, const std::string& value) {
    const std::string l = list.empty() ? std::string("|") : list;
    int64_t n = Count(l);
    // Writing past the end pads with empty fields: Put("|a|", 2, "c") gives "|a||c|". A negative
    // index adds nothing and replaces no field.
    if (static_cast<int64_t>(index) + 1 > n) n = static_cast<int64_t>(index) + 1;
    std::vector<std::string> parts;
    parts.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) parts.push_back(i == index ? value : Get(l, static_cast<int>(i), ""));

    const char d = l[0];
    // A NUL delimiter always "occurs" in a NUL-separated working text.
    if (d != '\0' && !AnyContains(parts, d)) return Join(d, parts);
    std::string out;
    // When no candidate is free, the original list is returned unchanged rather than a broken one.
    return BuildRedelimited(parts, out) ? out : list;
}

std::string SUB::Reverse(const std::string& list) {
    if (list.empty()) return list;
    std::vector<std::string> fields = Fields(list);
    return Join(list[0], std::vector<std::string>(fields.rbegin(), fields.rend()));
}

std::string SUB::TrimEmpty(const std::string& list, bool trailing, bool leading) {
    std::string l = list;
    if (trailing) {
        for (;;) {
            const int n = Count(l);
            if (n == 0 || !Get(l, n - 1, "").empty()) break;
            l = Delete(l, n - 1);
        }
    }
    if (leading) {
        while (Count(l) > 0 && Get(l, 0, "").empty()) l = Delete(l, 0);
    }
    // Once every field has been removed, only the delimiter is left, and that is returned as the
    // empty text.
    if (l.size() == 1) return std::string();
    return l;
}

std::string SUB::Redelimit(const std::string& text) {
    if (text.empty()) return text;
    for (char c : kCandidates) {
        if (text.find(c) == std::string::npos) {
            // Every occurrence of the first character becomes the first candidate absent from the
            // whole text: ";a;b;" gives "|a|b|".
            const std::string r = Utils::ReplaceChar(text, text[0], c);
            // A one-character text is a list with no fields, so it becomes the empty text.
            return r.size() == 1 ? std::string() : r;
        }
    }
    return text;  // all ten candidates occur (so the text has >= 10 characters)
}
