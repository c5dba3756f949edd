#include "cpu_type/cpu_type_resolver.h"

#include "platform/no_case.h"

namespace shell {

namespace {

// Line ends of every kind separate words, so a CR LF source names the same
// device as an LF one.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The position after a comment starting at `at`, or `at` when none starts there.
size_t SkipComment(std::string_view text, size_t at)
{
    if (text[at] == ';' || text.substr(at, 2) == "//") {
        const size_t end = text.find('\n', at);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text.substr(at, 2) == "/*") {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return at;
}

} // namespace

std::string ScanChipDevice(std::string_view sourceText)
{
    std::string token;
    size_t at = 0;
    while (at < sourceText.size()) {
        const size_t afterComment = SkipComment(sourceText, at);
        const bool separator = afterComment != at || IsSeparator(sourceText[at]);
        if (separator && !token.empty()) {
            if (!platform::EqualsNoCase(token, "CHIP"))
                return token;
            token.clear();
        }
        if (afterComment != at)
            at = afterComment;
        else if (!separator)
            token += sourceText[at++];
        else
            ++at;
    }
    return token;
}

} // namespace shell
