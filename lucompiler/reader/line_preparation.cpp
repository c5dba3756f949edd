#include "reader/line_preparation.h"

#include <array>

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
    line.erase(0, start);
    column += static_cast<int>(start);
    for (char& c : line)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

size_t FindIllegalCharacter(std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        switch (kCharacterClasses[static_cast<unsigned char>(line[i])]) {
        case CharacterClass::Legal: break;
        case CharacterClass::WhiteSpace: line[i] = ' '; break;
        case CharacterClass::Illegal: return i;
        }
    }
    return std::string::npos;
}

} // namespace lubrik
