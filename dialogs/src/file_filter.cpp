/*
 * Turns a pipe-separated filter list into Qt's form: it cuts the list at the pipes, takes the
 * fields in pairs of text and patterns, and cuts the patterns again at the semicolons.
 */
#include "dialogs/file_filter.h"

#include <vector>

namespace shell {
namespace {

std::vector<std::string_view> SplitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    // What follows the last separator is a piece too, even when empty, so the result has at least
    // one piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string QtFileFilter(std::string_view pipeFilter)
{
    std::vector<std::string_view> fields = SplitOn(pipeFilter, '|');
    std::string filter;
    // "All Files (*.*)|*.*||" splits into four fields, the last two empty. The first pair becomes
    // "All Files (*)", and the empty text of the second ends the loop. A last text with no
    // patterns field after it is left out.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        std::string_view text = fields[i];
        if (text.empty())
            break; // the "||" that ends the list
        // Qt reads the patterns from the last parentheses, so the text's own go.
        if (text.back() == ')' && text.rfind('(') != std::string_view::npos)
            text = text.substr(0, text.rfind('('));
        std::string patterns;
        for (std::string_view pattern : SplitOn(fields[i + 1], ';')) {
            pattern = TrimSpaces(pattern);
            if (pattern.empty())
                continue;
            if (!patterns.empty())
                patterns += ' ';
            patterns += pattern == "*.*" ? std::string_view("*") : pattern;
        }
        if (!filter.empty())
            filter += ";;";
        filter.append(TrimSpaces(text)).append(" (").append(patterns).append(")");
    }
    return filter;
}

} // namespace shell
