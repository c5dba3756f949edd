/*
 * Matches KEYWORD=value lines against a table of entries. ParseKeyLine offers the token to each
 * entry in turn, and the parser for the entry's kind answers whether the line is its own and
 * whether the value is good. Good values go through the entry's pointer into the owner's variable.
 * ResetKeywordTable has to run before a new pass, or flags from the last one would turn first uses
 * into repeats.
 */
#include "sections/keyword_table.h"

#include "compiler/compile_context.h"

#include <string>

namespace lubrik {
namespace {

void ReportHere(std::string text)
{
    Context().errorMessage = std::move(text);
    ReportCompileErrorHere();
}

} // namespace

int LookupEnumValue(std::string_view word, const std::vector<EnumValue>& values)
{
    for (const EnumValue& pair : values)
        if (word == pair.word)
            return pair.value;
    // Since -1 means no match, the values in a table must not be negative; the comparison is
    // exact, including case.
    return -1;
}

int ParseEnumKey(std::string_view token, KeywordEntry& entry)
{
    std::string_view prefix = entry.prefix;
    if (token.substr(0, prefix.size()) != prefix)
        return 0;
    std::string_view rest = token.substr(prefix.size());
    int value = LookupEnumValue(rest, entry.values);
    if (value < 0) {
        Context().errorMessage = "error LU0013: \"" + std::string(rest) + "\" is not a valid value for command \"" +
                                 std::string(prefix) + "\".";
        return -1;
    }
    *entry.value = value;
    return 1;
}

int ParseNumberKey(std::string_view token, KeywordEntry& entry)
{
    std::string_view prefix = entry.prefix;
    if (token.substr(0, prefix.size()) != prefix)
        return 0;
    int value = ParseLuNumber(token.substr(prefix.size()), '\0', entry.prefix, entry.range);
    // Negative means failure here too, so an entry's range must not reach below 0.
    if (value < 0)
        return -1;
    *entry.value = value;
    return 1;
}

void ResetKeywordTable(KeywordTable& table)
{
    for (KeywordEntry& entry : table) {
        entry.used = false;
        // Entries with Use::Once leave cell null.
        if (entry.cell)
            *entry.cell = false;
        *entry.value = entry.defaultValue;
    }
}

void ParseKeyLine(std::string_view token, KeywordTable& table)
{
    for (KeywordEntry& entry : table) {
        int answer = entry.kind == KeywordEntry::Kind::Enumerated ? ParseEnumKey(token, entry)
                                                                  : ParseNumberKey(token, entry);
        if (answer == 0)
            continue;
        if (answer < 0) {
            ReportCompileErrorHere();
            return;
        }
        // The value is already stored at this point: SCAN=8 followed by SCAN=16 reports the repeat
        // and leaves 16.
        if (entry.use == KeywordEntry::Use::Cell) {
            if (*entry.cell)
                ReportHere("error LU0021: Redefinition of \"" + std::string(token) + "\" in [key] section.");
            *entry.cell = true;
        } else {
            if (entry.used)
                ReportHere(std::string(token) + " be re-defined.");
            entry.used = true;
        }
        return;
    }
    ReportHere(std::string(token) + " is not a valid session.");
}

} // namespace lubrik
