// Small pieces of the assembly text that the voice-family handlers write.
#pragma once

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace lubrik {

// "\tPAGEn": the caller ends the line as its text requires. Made in place,
// without a string of its own: most handlers begin with one.
class Page {
public:
    explicit Page(int page)
    {
        constexpr std::string_view kPrefix = "\tPAGE";
        std::copy(kPrefix.begin(), kPrefix.end(), text_);
        size_ = static_cast<size_t>(std::to_chars(text_ + kPrefix.size(), std::end(text_), page).ptr - text_);
    }
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[16]; // the prefix and any int
    size_t size_;
};

// The 4-bit pattern of one bit; 0 for a position outside the nibble.
inline int BitPattern(int position)
{
    return position >= 0 && position < 4 ? 1 << position : 0;
}

// A message with every "%s" replaced by the name.
inline std::string FillName(std::string_view message, std::string_view name)
{
    std::string text;
    for (size_t at = message.find("%s"); at != std::string_view::npos; at = message.find("%s")) {
        text.append(message.substr(0, at)).append(name);
        message.remove_prefix(at + 2);
    }
    return text.append(message);
}

constexpr int kWholeVariable = -1;

// Cuts a bit selector "(b)" off a variable name and answers the bit's
// pattern, or kWholeVariable when the name has no selector.
inline int CutBitSelector(std::string_view& variable)
{
    size_t open = variable.find('(');
    if (open == std::string_view::npos)
        return kWholeVariable;
    int position = open + 1 < variable.size() ? variable[open + 1] - '0' : -1;
    variable = variable.substr(0, open);
    return BitPattern(position);
}

} // namespace lubrik
