// Building encoded commands: a kind byte, then mostly a length byte that
// counts the operand bytes after it. Value bytes may be 0; the length of
// the byte string is explicit.
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

// Kinds without operands carry this byte in place of a length.
constexpr char kNoOperand = static_cast<char>(255);
// The length byte bounds an operand.
constexpr size_t kMaxOperandLength = 255;

inline char Byte(int value)
{
    return static_cast<char>(static_cast<unsigned char>(value));
}

// kind, length, operand; empty when the operand is too long for its length byte.
inline std::string CountedForm(int kind, std::string_view operand)
{
    if (operand.size() > kMaxOperandLength)
        return {};
    std::string form{Byte(kind), Byte(static_cast<int>(operand.size()))};
    form.append(operand);
    return form;
}

// Stores a finished form and answers its length; an empty form (an operand
// too long) is no command and leaves the code alone.
inline int Accept(std::string& code, std::string form)
{
    if (form.empty())
        return 0;
    code = std::move(form);
    return static_cast<int>(code.size());
}

inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace lubrik
