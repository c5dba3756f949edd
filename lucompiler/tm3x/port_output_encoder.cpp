// The port output encoder (kind 20): one pin, a whole port by value, or a
// whole port by a pattern that keeps, sets, clears and flashes its pins.
#include "commands/encoded_command.h"
#include "compiler/compile_context.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {
namespace {

// "[abcd]" with '/' between the characters allowed and FV written for V;
// nothing unless there are four characters and a "]".
std::optional<std::string> ReadOutputPattern(std::string_view text)
{
    std::string pattern;
    // Index 0 is skipped because the caller has already found the opening bracket there.
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        // The count is checked at the first "]", so "[X/1/0/FV]" gives "X10V" while "[X/1]" gives
        // nothing; text after the bracket is not read. Which characters are allowed is left to
        // PatternFits.
        if (c == ']')
            return pattern.size() == 4 ? std::optional<std::string>(pattern) : std::nullopt;
        if (c == '/')
            continue;
        // FV is two characters for one pin, so the extra step keeps the F and the V from being
        // counted as two entries.
        if (text.substr(i, 2) == "FV") {
            pattern += 'V';
            ++i;
            continue;
        }
        pattern += c;
    }
    return std::nullopt;
}

} // namespace

bool Tm3xGenerator::AcceptsOutput(int line, std::string_view port)
{
    // A pin such as "P2.1" is judged by its port "P2"; without a point, find gives npos and substr
    // keeps the whole name.
    port = port.substr(0, port.find('.'));
    // Bit n of the mask stands for port n, so a mask of 2 refuses P1 and lets P0 and P2 pass.
    if (!((traits.notOutputPorts >> (port[1] - '0')) & 1))
        return true;
    ReportError(line, port == "P1" ? std::string("P1 is not an output port.")
                                   : "error LU0087: error - \"" + std::string(port) + "\" is not an output port.");
    return false;
}

// The rules are tried in order and the first one broken is the one reported, so a script line gets
// one message at most. The pattern must already have its four characters.
bool Tm3xGenerator::PatternFits(int line, std::string_view port, std::string_view pattern)
{
    const int pins = Context().model.ioPinCount;
    if (pattern.find('V') != std::string_view::npos && port[1] != traits.flashPort && pins >= traits.flashRulePins) {
        ReportError(line, std::string("Only P") + traits.flashPort + " supports flashing with volume.");
        return false;
    }
    if (pattern.find_first_not_of("X10V") != std::string_view::npos) {
        ReportError(line, " Only the 'X','1','0',and 'V' can be used in port setting.");
        return false;
    }
    // The first two characters stand for bits 3 and 2, so "XX" there means that the pattern
    // touches bits 0 and 1 at most.
    const bool lowPinsOnly = pattern.substr(0, 2) == "XX";
    if (traits.narrowPort != 0 && port[1] == traits.narrowPort && !lowPinsOnly) {
        ReportError(line, "Only bit0 and bit1 are valid for " + std::string(port) + ".");
        return false;
    }
    if (pins == 2 && !lowPinsOnly) {
        ReportError(line, "Only bit0 and bit1 are available in " + std::string(port) + ".");
        return false;
    }
    return AcceptsOutput(line, port);
}

int Tm3xGenerator::EncodePortOutput(int line, std::string_view text, std::string& code)
{
    const size_t equals = text.find('=');
    if (!StartsWith(text, "P") || equals == std::string_view::npos)
        return 0;
    const std::string_view port = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    // The text begins with P, so of the names this accepts just a port or a pin can remain, and
    // port[1] is its digit in the tests below.
    if (!IsInputName(port))
        return 0;
    const std::string head = std::string(port) + '@';

    if (port.find('.') != std::string_view::npos) {
        if ((value != "0" && value != "1") || !AcceptsOutput(line, port))
            return 0;
        return Accept(code, CountedForm(20, head + std::string(value)));
    }
    if (!value.empty() && ((value[0] >= '0' && value[0] <= '9') || value[0] == '#')) {
        const int number = ParseNumber(value);
        if (number < 0)
            return 0;
        // This comes before the general limit so that a value such as 20 on the narrow port is
        // reported with the port's own range of 0 to 3.
        if (traits.narrowPort != 0 && port[1] == traits.narrowPort && number >= 4) {
            ReportError(line, "Can not write data which is greater than 3 into " + std::string(port) + ".");
            return 0;
        }
        if (number >= 16) {
            ReportError(line, FillName(traits.valueRangeMessage, value));
            return 0;
        }
        if (!AcceptsOutput(line, port))
            return 0;
        // The operand carries the number as the script wrote it; the parsed value serves the range
        // checks alone.
        return Accept(code, CountedForm(20, head + std::string(value)));
    }
    if (StartsWith(value, "[")) {
        const std::optional<std::string> pattern = ReadOutputPattern(value);
        if (!pattern || !PatternFits(line, port, *pattern))
            return 0;
        // The '%' tells a pattern from a number in the same kind: "P2=[X/1/0/FV]" becomes the
        // operand "P2@%X10V".
        return Accept(code, CountedForm(20, head + '%' + *pattern));
    }
    return 0;
}

} // namespace lubrik
