/*
 * Turns an address into the text shown for it and keeps a short list of typed texts, newest first,
 * in which two spellings that differ only in ASCII case count as one.
 */
#include "bars/address_history.h"

#include <algorithm>
#include <cstdio>

namespace views {

namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

} // namespace

std::string ShownAddressLabel(std::uint32_t address)
{
    if (address == kUnknownAddress)
        return "????";
    // At least four digits, and longer ones stay whole: 0x1A gives 001A, 0x2FFFF gives 2FFFF.
    char text[12];
    std::snprintf(text, sizeof text, "%04X", address);
    return text;
}

bool AddressHistory::Add(std::string_view text)
{
    if (std::any_of(entries_.begin(), entries_.end(), [&](const std::string& entry) { return SameText(entry, text); }))
        return false;
    entries_.insert(entries_.begin(), std::string(text));
    if (entries_.size() > kMaxEntries)
        entries_.pop_back();
    return true;
}

} // namespace views
