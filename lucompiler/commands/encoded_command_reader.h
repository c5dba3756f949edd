// Reading encoded commands in the handlers of every generator: the kind
// byte, the operand and its "@" fields.
#pragma once

#include <string_view>
#include <vector>

namespace lubrik {

inline int Kind(std::string_view code)
{
    return code.empty() ? 0 : static_cast<unsigned char>(code[0]);
}

// The operand of byte 2 onward, as long as byte 1 says (0xFF: none). A
// length past the end of the code is cut to what is there.
inline std::string_view Operand(std::string_view code)
{
    if (code.size() < 2 || static_cast<unsigned char>(code[1]) == 0xFF)
        return {};
    return code.substr(2, static_cast<unsigned char>(code[1]));
}

// The field up to the next '@' (or the end); `rest` moves behind it.
inline std::string_view NextField(std::string_view& rest)
{
    size_t at = rest.find('@');
    std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return field;
}

// A count byte and that many references, each ended by '@'; `visit` sees
// each in turn, so a handler that only writes them needs no vector.
template <typename Visit>
void ForEachCountedReference(std::string_view rest, Visit&& visit)
{
    if (rest.empty())
        return;
    int count = static_cast<unsigned char>(rest[0]);
    rest.remove_prefix(1);
    for (int i = 0; i < count && !rest.empty(); ++i)
        visit(NextField(rest));
}

inline std::vector<std::string_view> CountedReferences(std::string_view rest)
{
    std::vector<std::string_view> references;
    ForEachCountedReference(rest, [&references](std::string_view reference) { references.push_back(reference); });
    return references;
}

} // namespace lubrik
