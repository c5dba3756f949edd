#include "reader/line_preparation.h"
#include "reader/eight_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace lubrik {
namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

enum class CharacterClass : unsigned char { Illegal, Legal, WhiteSpace };

// Letters, digits and the punctuation of the language, and white space, looked up by byte.
constexpr std::array<CharacterClass, 256> kCharacterClasses = [] {
    std::array<CharacterClass, 256> classes{};
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c - 'A' + 'a'] = CharacterClass::Legal;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = CharacterClass::Legal;
    for (char c : std::string_view("=[]_-{}().,`!@#$%^&*;:<>?/+\\|~"))
        classes[static_cast<unsigned char>(c)] = CharacterClass::Legal;
    for (char c : std::string_view(" \t\n\v\f\r"))
        classes[static_cast<unsigned char>(c)] = CharacterClass::WhiteSpace;
    return classes;
}();

using eight_bytes::kHighBits;
using eight_bytes::kOnes;

// Eight bytes that are all blanks or printable ASCII other than the two
// quotes: legal as they stand.
bool IsPlainWord(const char* bytes)
{
    const uint64_t word = eight_bytes::Load(bytes);
    const bool belowBlank = ((word - 0x20 * kOnes) & ~word & kHighBits) != 0;
    const bool aboveTilde = ((word + kOnes) | word) & kHighBits;
    return !belowBlank && !aboveTilde && !eight_bytes::LowestZeroByte(word ^ eight_bytes::Spread('"')) &&
           !eight_bytes::LowestZeroByte(word ^ eight_bytes::Spread('\''));
}

// The high bit of the bytes of an ASCII word that are 'a' to 'z': it is set
// after adding 0x80 - 'a' when a byte is 'a' or above, after adding
// 0x80 - 'z' - 1 when it is above 'z'.
uint64_t LowerCaseBytes(uint64_t word)
{
    const uint64_t fromA = word + (0x80 - 'a') * kOnes;
    const uint64_t pastZ = word + (0x80 - 'z' - 1) * kOnes;
    return (fromA ^ pastZ) & kHighBits;
}

bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }

// Eight bytes that preparing keeps as they are.
bool IsKeptWord(const char* bytes) { return IsPlainWord(bytes) && !LowerCaseBytes(eight_bytes::Load(bytes)); }

// Blanks and printable ASCII other than the two quotes and the lower-case
// letters: preparing keeps them as they are.
bool IsKeptAsItIs(const char* text, size_t size)
{
    if (size < 8) {
        return std::all_of(text, text + size, [](char c) {
            return c == ' ' || (kCharacterClasses[static_cast<unsigned char>(c)] == CharacterClass::Legal &&
                                !IsLowerCase(c));
        });
    }
    // The last word may overlap the one before it.
    for (size_t at = 0; at + 8 < size; at += 8)
        if (!IsKeptWord(text + at))
            return false;
    return IsKeptWord(text + size - 8);
}

// 'a' to 'z' become 'A' to 'Z', eight bytes at a time while they are ASCII.
void UpperCase(char* text, size_t size)
{
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word = eight_bytes::Load(text + at);
        if (word & kHighBits)
            break;
        word -= LowerCaseBytes(word) >> 2;
        std::memcpy(text + at, &word, 8);
    }
    for (; at < size; ++at)
        if (IsLowerCase(text[at]))
            text[at] = static_cast<char>(text[at] - 'a' + 'A');
}

} // namespace

void ExpandTabs(std::string_view line, std::string& expanded)
{
    size_t tab = line.find('\t');
    expanded.assign(line.substr(0, tab));
    for (; tab < line.size(); ++tab) {
        if (line[tab] == '\t')
            expanded.append(8 - expanded.size() % 8, ' ');
        else
            expanded += line[tab];
    }
}

std::optional<std::string_view> PrepareInPlace(std::string_view raw, int& column)
{
    size_t end = std::min(raw.find(';'), raw.size());
    while (end > 0 && IsWhiteSpace(raw[end - 1]))
        --end;
    size_t start = 0;
    int width = 0; // of the white space before the text, its tabs expanded
    for (; start < end && IsWhiteSpace(raw[start]); ++start)
        width = raw[start] == '\t' ? (width / 8 + 1) * 8 : width + 1;
    if (!IsKeptAsItIs(raw.data() + start, end - start))
        return std::nullopt;
    column += width;
    return raw.substr(start, end - start);
}

void PrepareLine(std::string& line, int& column)
{
    size_t comment = line.find(';');
    if (comment != std::string::npos)
        line.erase(comment);
    size_t end = line.size();
    while (end > 0 && IsWhiteSpace(line[end - 1]))
        --end;
    line.erase(end);
    size_t start = 0;
    while (start < line.size() && IsWhiteSpace(line[start]))
        ++start;
    if (start > 0)
        line.erase(0, start);
    column += static_cast<int>(start);
    UpperCase(line.data(), line.size());
}

size_t FindIllegalCharacter(std::string& line)
{
    // Through a local pointer: a store to a char could otherwise be a store
    // to the string's own size, which the loop would then read again.
    char* const text = line.data();
    const size_t size = line.size();
    size_t at = 0;
    while (at < size) {
        if (at + 8 <= size && IsPlainWord(text + at)) {
            at += 8;
            continue;
        }
        const size_t wordEnd = std::min(at + 8, size);
        for (; at < wordEnd; ++at) {
            switch (kCharacterClasses[static_cast<unsigned char>(text[at])]) {
            case CharacterClass::Legal: break;
            case CharacterClass::WhiteSpace: text[at] = ' '; break;
            case CharacterClass::Illegal: return at;
            }
        }
    }
    return std::string::npos;
}

} // namespace lubrik
