/*
 * Decides, without any widget, which characters a value edit takes and how its text is split into
 * coloured runs.
 */
#include "system_register_bar/register_value_edit_rules.h"

#include "system_register_bar/register_bar_layout.h"

#include <cctype>

namespace views {

bool ValueEditTakesBinary(int mode, std::uint32_t registerNumber)
{
    // A wide field's number carries its digit count in bits 8 and up, so this range means exactly
    // 8 digits.
    return mode == kBitField || mode == kBinaryByte ||
           (mode == kWideField && registerNumber >= 0x800 && registerNumber <= 0x8FF);
}

std::optional<char> ValueEditAccepts(bool binary, char typed)
{
    if (binary)
        return typed == '0' || typed == '1' ? std::optional<char>(typed) : std::nullopt;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    if ((upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F'))
        return upper;
    return std::nullopt;
}

std::vector<ValueEditRun> ValueEditRuns(int mode, std::string_view text, std::uint32_t colour, std::uint32_t mask)
{
    if (mode != kBinaryByte || colour == 0)
        return {{std::string(text), colour}};
    std::vector<ValueEditRun> runs;
    // Neighbouring digits of one colour share a run: "10100101" with mask 0x81 gives "1" coloured,
    // "010010" black, "1" coloured. Empty text gives no runs.
    for (size_t i = 0; i < text.size() && i < 8; ++i) {
        const std::uint32_t digitColour = mask & (0x80u >> i) ? colour : 0;
        if (runs.empty() || runs.back().colour != digitColour)
            runs.push_back({std::string(), digitColour});
        runs.back().text += text[i];
    }
    return runs;
}

} // namespace views
