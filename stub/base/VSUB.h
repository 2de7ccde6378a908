// VSUB.h - module VSUB: the delimited list and class SUB.
//
// A delimited list is a single-byte text whose first character is its
// delimiter and whose fields each end with it: "|a|b|c|" holds "a", "b", "c";
// "||" holds one empty field; "|" and "" hold none; text after the last
// delimiter is not a field ("|a|b" holds only "a"). Fields count from 0, are
// never trimmed or unescaped, and cannot contain the delimiter. A key=value
// list has fields "key=value" (key = text before the first "=").
//
// Case-insensitive means after upper-casing ASCII a..z only; trimmed means
// codes 0..32 removed at both ends (Utils::UpperCase / Utils::Trim).
//
// NUL bytes. std::string may hold NUL. New lists are conceptually built in a
// working text that uses NUL as a temporary delimiter; this implementation
// keeps the fields of such a list apart instead, so a NUL byte inside a field
// is an ordinary character and never turns into a delimiter. Reading
// operations treat NUL as an ordinary byte too; a list that is the single
// character NUL holds no fields. Lists built by SUB are never
// NUL-delimited: Put, Keys, Values and JoinPairs redelimit a list whose own
// delimiter is NUL.
//
// When all ten candidate delimiters of
// Redelimit ("|", "*", "^", "!", "~", "@", "#", "$", "&", code 255) occur in
// the fields of a list to be built, the value is refused:
//   - Put returns the list it was given, unchanged;
//   - Keys, Values and JoinPairs (and so SplitPairs) return the empty text.
//
// SUB has no instances and no state; every function is thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SUB {
public:
    SUB() = delete;

    // Number of fields: 0 for a text shorter than 2 characters or whose last
    // character differs from its first; otherwise the occurrences of the
    // delimiter after the first character.
    static int Count(const std::string& list);

    // Field `index` (0-based), or `def` when the list is empty (or the single
    // NUL), the index is negative or too large, or the field is empty. Text
    // after the last delimiter is never returned; the list need not end with
    // its delimiter.
    static std::string Get(const std::string& list, int index, const std::string& def);

    // Get(list, index, "") converted by Utils::TryParseInt32 (optional sign and
    // decimal digits only, no blanks, 32-bit range); `def` for an empty or
    // missing field or text that is not such an integer.
    static int32_t GetInt(const std::string& list, int index, int32_t def);

    // 0-based index of the first field equal to item (or beginning with item
    // when prefix is set), after trimming and upper-casing list and item (the
    // fields themselves are not trimmed); `def` when either is empty after
    // trimming or nothing matches.
    static int IndexOf(const std::string& list, const std::string& item, bool prefix, int def);

    // True when item (trimmed) is a whole field of the trimmed list; compared
    // case-insensitively when ignoreCase is set. Empty list or item: false.
    static bool Exists(const std::string& list, const std::string& item, bool ignoreCase);

    // Value of the first key=value field whose key matches `key`
    // case-insensitively (after normalising both: one blank after a
    // delimiter dropped, blanks before "=" dropped). `notFoundDef` when the
    // list is not well-formed (length <= 2 or last != first) or no field
    // matches; `emptyDef` when the value is empty. Blanks after "=" are kept.
    static std::string GetValue(const std::string& list, const std::string& key, const std::string& notFoundDef,
                                const std::string& emptyDef);

    // New list of the keys / values of the fields (a field without "=" gives
    // an empty key and an empty value). Delimiter chosen by Redelimit.
    // No fields, or no usable delimiter: the empty text.
    static std::string Keys(const std::string& list);
    static std::string Values(const std::string& list);
    // keys = Keys(list), values = Values(list).
    static void SplitPairs(const std::string& list, std::string& keys, std::string& values);

    // New key=value list of max(Count(keys), Count(values)) fields
    // Get(keys, i, "") + "=" + Get(values, i, ""). With trim set, both inputs
    // first lose their trailing empty fields (TrimEmpty(x, true, false)).
    // No fields, or no usable delimiter: the empty text.
    static std::string JoinPairs(const std::string& keys, const std::string& values, bool trim);

    // The list without field `index`, rebuilt with its own delimiter. An empty
    // list stays empty; index >= Count gives the list unchanged; a negative
    // index removes nothing but still rebuilds (dropping text after the last
    // delimiter).
    static std::string Delete(const std::string& list, int index);

    // The list with field `index` set to value; missing fields up to index
    // become empty fields; an empty list is taken as "|". The list keeps its
    // delimiter unless the value contains it (or the delimiter is NUL); then
    // the whole list is redelimited ("|a|b|" Put 0 "x|y" gives "*x|y*b*").
    // When no candidate delimiter is free, the list is returned unchanged.
    static std::string Put(const std::string& list, int index, const std::string& value);

    // The fields in reverse order, with the list's own delimiter; an empty
    // list stays empty.
    static std::string Reverse(const std::string& list);

    // Removes empty fields at the end (trailing) and/or at the start
    // (leading); a result that is the delimiter alone (any one-character
    // result) becomes the empty text.
    static std::string TrimEmpty(const std::string& list, bool trailing, bool leading);

    // The list builders' internal step, on a working text whose first
    // character is its current delimiter (NUL in a working text of the
    // builders): every occurrence of
    // that character is replaced by the first candidate of
    // "|", "*", "^", "!", "~", "@", "#", "$", "&", code 255 that does not
    // occur anywhere in the text. All ten occur: the text is returned
    // unchanged. A result of exactly one character becomes the empty text;
    // an empty text stays empty.
    static std::string Redelimit(const std::string& text);

private:
    // The fields 0 .. Count-1 of a list.
    static std::vector<std::string> Fields(const std::string& list);
    // A list of the given fields with the first candidate delimiter that
    // occurs in none of them (no fields: the empty text). False when all ten
    // candidates occur.
    static bool BuildRedelimited(const std::vector<std::string>& fields, std::string& out);
    // delimiter + each field followed by delimiter.
    static std::string Join(char delimiter, const std::vector<std::string>& fields);
};
