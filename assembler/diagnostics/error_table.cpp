/*
 * Serves message texts by index, preferring an override over the built-in text, and finds an index
 * from its symbolic name. Indexes pass through Checked before they reach the built-in table, and
 * one out of range throws std::out_of_range.
 */
#include "assembler/error_table.h"

#include "assembler/text_format.h"
#include "platform/no_case.h"

#include <stdexcept>

namespace assembler {

namespace {

struct BuiltInEntry {
    const char* name;
    const char* text;
};

// Texts are UTF-8, as every message text of the program.
constexpr BuiltInEntry kEntries[kErrorTableSize] = {
#include "error_table_entries.inc"
};

} // namespace

ErrorTable::ErrorTable() = default;

int ErrorTable::Checked(int index)
{
    if (index < 0 || index >= kErrorTableSize)
        throw std::out_of_range("error table index");
    return index;
}

std::string_view ErrorTable::Name(int index) { return kEntries[Checked(index)].name; }
std::string_view ErrorTable::BuiltInText(int index) { return kEntries[Checked(index)].text; }

std::string_view ErrorTable::Text(int index) const
{
    return HasOverride(index) ? std::string_view(overrides_[index]) : BuiltInText(index);
}

// Returns the first match in table order, or -1 when neither pass finds the name.
int ErrorTable::FindByName(std::string_view name)
{
    // Some names differ only in case; the exact spelling decides between them.
    for (int i = 0; i < kErrorTableSize; ++i)
        if (name == kEntries[i].name)
            return i;
    for (int i = 0; i < kErrorTableSize; ++i)
        if (platform::EqualsNoCase(name, kEntries[i].name))
            return i;
    return -1;
}

void ErrorTable::ClearOverrides()
{
    for (std::string& text : overrides_)
        text.clear();
    for (std::string& text : secondLines_)
        text.clear();
}

bool ErrorTable::SetOverride(int index, std::string_view text, std::string_view secondLine)
{
    // Arguments are matched to conversions by order, so the letters must agree: "%s at %d" gives
    // "sd" and cannot be replaced by "%d at %s", which gives "ds". A refused override leaves the
    // entry unchanged.
    if (ConversionLetters(text) != ConversionLetters(BuiltInText(Checked(index))))
        return false;
    overrides_[index] = text;
    secondLines_[index] = secondLine;
    return true;
}

} // namespace assembler
