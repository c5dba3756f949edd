#include "reader/line_preparation.h"

namespace lubrik {
namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsLegalCharacter(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("=[]_-{}().,`!@#$%^&*;:<>?/+\\|~").find(c) != std::string_view::npos;
}

} // namespace

std::string ExpandTabs(std::string_view line)
{
    std::string expanded;
    expanded.reserve(line.size());
    for (char c : line) {
        if (c == '\t')
            expanded.append(8 - expanded.size() % 8, ' ');
        else
            expanded += c;
    }
    return expanded;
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
        if (IsWhiteSpace(line[i]))
            line[i] = ' ';
        else if (!IsLegalCharacter(line[i]))
            return i;
    }
    return std::string::npos;
}

} // namespace lubrik
