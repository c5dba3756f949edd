/*
 * Holds the bar's field values and moves them between texts and the target's hooks. Build lays out
 * the fields and sizes values_ to match, so both vectors share one index. Refresh reads the fields
 * again through ReadField and reports those that differ from the stored values. Commit stores the
 * edited text, writes it through WriteField, has the other views refreshed and ends with a
 * Refresh, so the bar shows what the target really holds.
 */
#include "system_register_bar/system_register_bar.h"

#include "system_register_bar/register_bar_text.h"

#include <algorithm>

namespace views {
namespace {

constexpr std::uint32_t kWideBinary = 0x800;  // 8 digits: binary
constexpr std::uint32_t kWideTwoWords = 0x900; // more than 8 digits: the shared pair

// 0x401 gives 4 digits; the cap matches the most HexText prints.
int DigitsOf(std::uint32_t parameter) { return static_cast<int>(std::min<std::uint32_t>(parameter >> 8, 32)); }

} // namespace

void SystemRegisterBar::Build(std::string_view description, const RegisterBarMetrics& metrics)
{
    layout_ = BuildRegisterBarLayout(description, metrics);
    // Must come before Refresh, which indexes values_ by field.
    values_.assign(layout_.fields.size(), FieldValue{});
    Refresh();
}

std::string SystemRegisterBar::ReadWideField(std::uint32_t parameter, std::uint32_t& flag)
{
    const std::uint32_t value = hooks_.RegisterBarReadWord(parameter, flag);
    if (parameter < kWideBinary)
        return HexText(value, DigitsOf(parameter));
    if (parameter < kWideTwoWords)
        return BinaryByteText(value);
    // Beyond 8 digits the word just read is not used; the text comes from the shared pair. 0xA01
    // means 10 digits: 2 from high and 8 from low.
    const debugger::RegisterBarWidePair& pair = hooks_.WidePair();
    return HexText(pair.high, DigitsOf(parameter) - 8) + HexText(pair.low, 8);
}

std::string SystemRegisterBar::ReadField(const RegisterField& field, std::optional<std::uint32_t>& flag)
{
    std::uint32_t mark = 0;
    const auto readByte = [&](std::uint32_t offset) {
        return hooks_.RegisterBarReadValue(field.parameter + offset, mark) & 0xFF;
    };
    std::string text;
    switch (field.kind) {
    case kBitField:
        text = readByte(0) & field.mask ? "1" : "0";
        // Only the field's own bit counts: a flag of 0x04 leaves a field with mask 0x08 black.
        flag = mark & field.mask;
        break;
    case kBinaryByte:
        text = BinaryByteText(readByte(0));
        flag = mark;
        break;
    case kHexByte:
        text = HexText(readByte(0), 2);
        flag = mark;
        break;
    case kHexWord:
    case kHexTriple: {
        const int bytes = field.kind == kHexWord ? 2 : 3;
        std::uint32_t value = 0;
        // The low byte comes first: 0x34 then 0x12 make 0x1234. These kinds leave flag empty, so
        // their colour stays as it was.
        for (int i = 0; i < bytes; ++i)
            value |= readByte(static_cast<std::uint32_t>(i)) << (8 * i);
        text = HexText(value, 2 * bytes);
        break;
    }
    case kWideField:
        text = ReadWideField(field.parameter, mark);
        flag = mark;
        break;
    default:
        break;
    }
    return text;
}

std::vector<int> SystemRegisterBar::Refresh()
{
    std::vector<int> changed;
    for (size_t i = 0; i < layout_.fields.size(); ++i) {
        std::optional<std::uint32_t> flag;
        std::string text = ReadField(layout_.fields[i], flag);
        FieldValue& value = values_[i];
        bool differs = text != value.text;
        value.text = std::move(text);
        // A field with no flag keeps its stored colour; a flag of 0 sets black again.
        if (flag) {
            const std::uint32_t colour = *flag ? kRegisterBarRed : kRegisterBarBlack;
            differs |= colour != value.colour;
            value.colour = colour;
        }
        if (differs)
            changed.push_back(static_cast<int>(i));
    }
    return changed;
}

void SystemRegisterBar::FocusGained(int field)
{
    // at() throws on a wrong field number instead of reading past the end.
    const RegisterField& f = layout_.fields.at(field);
    if (!Busy() && f.kind == kWideField && f.parameter != 0)
        hooks_.RegisterBarBeginEdit(f.parameter);
}

void SystemRegisterBar::WriteWideField(std::uint32_t parameter, std::string_view text)
{
    if (parameter < kWideBinary) {
        // Text without a leading hexadecimal digit writes nothing, so Refresh brings back the
        // target's value.
        if (const auto value = ReadHexText(text))
            hooks_.RegisterBarWriteWord(parameter, *value);
        return;
    }
    if (parameter < kWideTwoWords) {
        hooks_.RegisterBarWriteWord(parameter, ReadBinaryText(text));
        return;
    }
    // The last 8 characters are the low half: "1212345678" splits into high 0x12 and low
    // 0x12345678.
    const size_t split = text.size() > 8 ? text.size() - 8 : 0;
    const auto low = ReadHexText(text.substr(split));
    // Leaves before the shared pair is touched, so a bad low half cannot leave it half changed.
    if (!low)
        return;
    debugger::RegisterBarWidePair& pair = hooks_.WidePair();
    // The pair is filled before the write, because the call itself passes only the low half.
    pair.low = *low;
    pair.high = split ? ReadHexText(text.substr(0, split)).value_or(0) : 0;
    hooks_.RegisterBarWriteWord(parameter, pair.low);
}

void SystemRegisterBar::WriteField(const RegisterField& field, std::string_view text)
{
    switch (field.kind) {
    case kBitField: {
        // The hook writes whole bytes, so the other bits come from the RAM image: 0x81 with mask
        // 0x04 and text "1" becomes 0x85. Any other text clears the bit.
        std::uint32_t byte = debugger_.ramWord ? debugger_.ramWord(field.parameter) : 0;
        byte = text == "1" ? byte | field.mask : byte & ~field.mask;
        hooks_.RegisterBarWriteByte(field.parameter, static_cast<std::uint8_t>(byte));
        break;
    }
    case kBinaryByte:
        hooks_.RegisterBarWriteByte(field.parameter, static_cast<std::uint8_t>(ReadBinaryText(text)));
        break;
    case kHexByte:
    case kHexWord:
    case kHexTriple: {
        // A field left without a digit writes nothing: it would write a value no one typed.
        const auto value = ReadHexText(text);
        if (!value)
            break;
        // Relies on the enum order: kinds 2, 3 and 4 give 1, 2 and 3 bytes, written low byte
        // first.
        const int bytes = field.kind - kHexByte + 1;
        for (int i = 0; i < bytes; ++i)
            hooks_.RegisterBarWriteByte(field.parameter + static_cast<std::uint32_t>(i),
                                        static_cast<std::uint8_t>(*value >> (8 * i)));
        break;
    }
    case kWideField:
        WriteWideField(field.parameter, text);
        break;
    default:
        break;
    }
}

std::vector<int> SystemRegisterBar::Commit(int field, std::string_view text)
{
    // Stores what the edit now shows, so that Refresh reports the field if the target's value
    // reads differently.
    values_.at(field).text = std::string(text);
    const int runState = debugger_.runState ? debugger_.runState() : 0;
    // In the trace state nothing is written, yet the fields are read again. When busy outside it,
    // nothing is read either and the typed text stays.
    if (runState != kRunStateTrace) {
        if (Busy())
            return {};
        WriteField(layout_.fields[field], text);
        // The views finish refreshing before the bar reads its values again.
        if (debugger_.refreshViews)
            debugger_.refreshViews();
    }
    return Refresh();
}

} // namespace views
