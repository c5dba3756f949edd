/*
 * Converts the breakpoint settings between the struct, two lines of text in an ini section and the
 * numeric code for the target. Loading splits the lines into words and looks them up in the
 * header's tables; saving builds the lines from the same tables, so what is written can be read
 * back. The table indexes in the struct are used unchecked when formatting or encoding, so they
 * must lie within their tables.
 */
#include "register_break/register_break_settings.h"

#include "platform/ini_file.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace shell {
namespace {

constexpr const char* kSection = "Ram_Break";

// Compares the whole word with case, so "ram" is not found. The position in the table is the index
// that the settings keep.
template <size_t N> std::optional<int> IndexOf(const std::array<const char*, N>& words, std::string_view word)
{
    for (size_t i = 0; i < N; ++i)
        if (word == words[i])
            return static_cast<int>(i);
    return std::nullopt;
}

std::vector<std::string> Fields(std::string_view line)
{
    std::istringstream in{std::string(line)};
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// "0x%x" as written; a bare hex number is taken too.
std::optional<unsigned> HexField(std::string_view text)
{
    // The prefix must go first: ParseHexAddress would stop at the "x" and refuse the text.
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    return ParseHexAddress(text);
}

// Lower-case digits without padding: 0x1AB becomes "0x1ab" and 0 becomes "0x0".
std::string Hex(unsigned value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

} // namespace

RegisterBreakSettings& CurrentRegisterBreaks()
{
    static RegisterBreakSettings settings;
    return settings;
}

std::string FormatBreakLine(const RegisterBreakSettings& s)
{
    return std::string(kBreakSpaces[s.space]) + " " + Hex(s.address) + " " + kBreakAccesses[s.access] + " " +
           (s.enabled ? "Enable" : "Disable");
}

// ParseBreakLines reads these seven fields by position, so a change of order here needs the same
// change there.
std::string FormatConditionLine(const RegisterBreakSettings& s)
{
    return Hex(s.filter1) + " " + Hex(s.filter2) + " " + kBreakOperators[s.operator1] + " " + Hex(s.value1) + " " +
           kBreakLinks[s.link] + " " + kBreakOperators[s.operator2] + " " + Hex(s.value2);
}

RegisterBreakSettings ParseBreakLines(std::string_view breakLine, std::string_view conditionLine)
{
    RegisterBreakSettings settings;
    const std::vector<std::string> head = Fields(breakLine);
    if (head.size() != 4)
        return settings;
    const std::optional<int> space = IndexOf(kBreakSpaces, head[0]);
    const std::optional<unsigned> address = HexField(head[1]);
    const std::optional<int> access = IndexOf(kBreakAccesses, head[2]);
    const bool enable = head[3] == "Enable";
    // All four fields are checked before the first is stored, so a bad word leaves the defaults
    // whole instead of a half-read breakpoint.
    if (!space || !address || !access || (!enable && head[3] != "Disable"))
        return settings;
    settings.space = *space;
    settings.address = *address;
    settings.access = *access;
    settings.enabled = enable;
    const std::vector<std::string> condition = Fields(conditionLine);
    if (condition.size() != 7)
        return settings;
    // A number that can't be read becomes 0, even for a filter, whose default is 0xF.
    const auto fourBits = [](const std::string& text) { return HexField(text).value_or(0) & 0xF; };
    settings.filter1 = fourBits(condition[0]);
    settings.filter2 = fourBits(condition[1]);
    settings.operator1 = IndexOf(kBreakOperators, condition[2]).value_or(1);
    settings.value1 = fourBits(condition[3]);
    settings.link = IndexOf(kBreakLinks, condition[4]).value_or(kLinkThen);
    settings.operator2 = IndexOf(kBreakOperators, condition[5]).value_or(1);
    settings.value2 = fourBits(condition[6]);
    return settings;
}

void SerializeRegisterBreaks(RegisterBreakSettings& settings, bool load, platform::IniFile& file)
{
    if (load) {
        settings = ParseBreakLines(file.ReadString(kSection, "Break1", ""), file.ReadString(kSection, "Condiction1", ""));
        settings.changed = false;
        return;
    }
    // Saving leaves the flag set, so each later save writes again until a load clears it.
    if (!settings.changed)
        return;
    file.WriteString(kSection, "Break1", FormatBreakLine(settings));
    file.WriteString(kSection, "Condiction1", FormatConditionLine(settings));
}

RegisterBreakCode RegisterBreakCodeOf(const RegisterBreakSettings& settings)
{
    static constexpr std::array<int, 3> kSpaceCodes = {0x10, 0x20, 0x40};
    // Enabled W on I/O at 0x1234 gives 1 + 1 + 0x20 = 0x22, with 0x12 and 0x34 as the address
    // parts. The + 1 keeps an enabled R, index 0, apart from a disabled breakpoint.
    const int code = (settings.enabled ? settings.access + 1 : 0) + kSpaceCodes[settings.space];
    return {code, static_cast<int>(settings.address >> 8), static_cast<int>(settings.address & 0xFF)};
}

std::optional<unsigned> ParseHexAddress(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character it can't take, so the end check is what refuses
    // "1G", which would else give 1. A number too large for unsigned is refused through the error
    // code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

unsigned FourBitField(std::string_view text) { return ParseHexAddress(text).value_or(0) & 0xF; }

} // namespace shell
