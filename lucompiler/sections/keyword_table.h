// Sections made of keyword lines (KEYWORD=value): each keyword has a value
// set or a range, a default, and may be given once.
#pragma once

#include "reader/number_parsers.h"

#include <string_view>
#include <vector>

namespace lubrik {

struct EnumValue {
    const char* word;
    int value;
};

struct KeywordEntry {
    enum class Kind { Enumerated, Numeric };
    // Once: a second use is "be re-defined". Cell: the compile context keeps
    // a flag of its own for the keyword, and a second use is LU0021.
    enum class Use { Once, Cell };

    Kind kind;
    Use use;
    const char* prefix; // includes the "="
    std::vector<EnumValue> values;
    NumberRange range;
    int defaultValue;
    int* value;          // where the value goes
    bool* cell = nullptr; // for Use::Cell
    bool used = false;
};

using KeywordTable = std::vector<KeywordEntry>;

// The value of the pair whose word equals `word`, or -1.
int LookupEnumValue(std::string_view word, const std::vector<EnumValue>& values);
// 1 when the token is this keyword with a valid value (stored), 0 when it
// is not this keyword, -1 with errorMessage set when the value is bad.
int ParseEnumKey(std::string_view token, KeywordEntry& entry);
int ParseNumberKey(std::string_view token, KeywordEntry& entry);

// Before splitting: nothing used, every value at its default.
void ResetKeywordTable(KeywordTable& table);
// One line of a keyword section; errors go to the current line.
void ParseKeyLine(std::string_view token, KeywordTable& table);

} // namespace lubrik
