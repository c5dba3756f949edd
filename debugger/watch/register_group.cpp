/*
 * Turns the group text into parallel lists of names, addresses and formats, and produces the lines
 * that a save writes. An edit passes through the prompt with CR LF line ends, is converted back to
 * the one-byte separator, and is stored before it is parsed. The state selects the source of the
 * saved lines: the text after an edit, the rows after a change, and nothing for a loaded group.
 */
#include "watch/register_group.h"

#include "assembler/symbol_services.h"

#include <cctype>

namespace debugger {

namespace {

// The line separator byte is not listed, but it is no name character either, so the parser skips
// it as well.
bool IsGroupSeparator(unsigned char c)
{
    return c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ' || c == '\t' || c == ',' || c == ';'
           || c == 0xFF;
}

bool IsGroupNameChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '@' || c == '#' || c == '`' || c == '$' || c == '.' || c == '\''
           || c == '"' || c == 0x7F;
}

// Anything but C, D or B gives hex, including a blank: in "A, B" the blank is used up as A's
// letter.
uint8_t FormatOfLetter(char letter)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return kFormatChar;
    case 'D': return kFormatDecimal;
    case 'B': return kFormatBinary;
    default: return kFormatHex;
    }
}

const char* FormatSuffix(uint8_t format)
{
    switch (format) {
    case kFormatBinary: return ",b";
    case kFormatDecimal: return ",d";
    case kFormatChar: return ",c";
    default: return "";
    }
}

// Makes one pass and does not scan inserted text again. The searched text must not be empty, or
// the position would never advance.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at, from.size()) == from) {
            result += to;
            at += from.size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

} // namespace

// Entry i of the three lists describes the same register, so they must grow together. The rows and
// the rebuild flag are left alone.
void ParseRegisterGroupText(const assembler::AsmState& state, RegisterGroup& group)
{
    group.names.clear();
    group.addresses.clear();
    group.formats.clear();
    const std::string& text = group.text;
    size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (IsGroupSeparator(c) || !IsGroupNameChar(c)) {
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < text.size() && IsGroupNameChar(static_cast<unsigned char>(text[at])))
            ++at;
        const std::string name = text.substr(start, at - start);
        uint8_t format = kFormatHex;
        if (at < text.size() && text[at] == ',') {
            // The letter after the comma is the format, also of a name that is no symbol.
            ++at;
            // Exactly one character is taken: "A,dB" gives A in decimal and then the name B, while
            // "A,dec" leaves "ec" to be read as a name.
            if (at < text.size())
                format = FormatOfLetter(text[at++]);
        } else if (at < text.size()) {
            ++at;
        }
        const uint32_t address = assembler::GetSymbolTargetAddress(state, name);
        // Tested only after the format letter is consumed, so the letter of a dropped name is not
        // read as a register.
        if (address == assembler::kNoTargetAddress)
            continue;
        group.names.push_back(name);
        group.addresses.push_back(address);
        group.formats.push_back(format);
    }
}

std::string RegisterGroupEditText(std::string_view groupText)
{
    return Replaced(groupText, std::string_view(&kGroupLineSeparator, 1), "\r\n");
}

// CR LF is reduced to LF first, so either line end gives one separator byte.
std::string RegisterGroupFromEditText(std::string_view editText)
{
    // A dialog of this platform ends its lines with LF alone.
    return Replaced(Replaced(editText, "\r\n", "\n"), "\n", std::string_view(&kGroupLineSeparator, 1));
}

bool EditRegisterGroup(const assembler::AsmState& state, RegisterGroup& group, const EditValuePrompt& prompt)
{
    const std::optional<std::string> edited = prompt("Register", RegisterGroupEditText(group.text));
    if (!edited)
        return false;
    group.text = RegisterGroupFromEditText(*edited);
    group.state = kGroupTextEdited;
    ParseRegisterGroupText(state, group);
    return true;
}

std::vector<std::string> RegisterGroupSectionLines(const RegisterGroup& group)
{
    std::vector<std::string> lines;
    if (group.state == kGroupTextEdited) {
        std::string line;
        bool ended = false; // a separator ended the line before
        for (const char c : group.text) {
            if (c != kGroupLineSeparator) {
                line += c;
                ended = false;
            } else if (ended) {
                // The flag stays set through a run of separators, so each further one adds a blank
                // to the start of the next line.
                line += ' '; // an empty line of the text
            } else {
                lines.push_back(line);
                line.clear();
                ended = true;
            }
        }
        if (!line.empty())
            lines.push_back(line);
    } else if (group.state == kGroupChanged) {
        constexpr int kItemsPerLine = 5;
        int onLine = 0;
        for (const WatchSlot& slot : group.items) {
            // Child rows of an expanded register are not names of the group.
            if (slot.level != 0)
                continue;
            if (onLine == 0)
                lines.emplace_back();
            else
                lines.back() += ' ';
            lines.back() += slot.item.text + FormatSuffix(slot.item.format);
            // Wraps to 0 after the fifth item, so seven rows give one line of five and one of two.
            onLine = (onLine + 1) % kItemsPerLine;
        }
    }
    return lines;
}

} // namespace debugger
