// The encoders of the commands that read the chip's inputs: the key and
// pin level tests (kinds 5 and 12), the port pattern tests (kind 12) and
// the port read into a memory variable (kind 28).
#include "commands/encoded_command.h"
#include "commands/port_pattern.h"
#include "commands/target_lists.h"
#include "compiler/compile_context.h"
#include "tm3x/target_list.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {
namespace {

// Recognises the texts that test or read an input and encodes them with their jump targets. The
// encoders share IsInputName as their gate, which depends on the key count kept by CheckKeys and
// on the model's pin count. A dot in the name then divides the work: single pins go with the keys
// to the level test, and whole ports to the pattern test or the port read.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasPin(std::string_view name)
{
    return name.find('.') != std::string_view::npos;
}

} // namespace

// Accepts TR with one or two digits, from 1 to keyCount, and a port of this model, alone or with a
// pin. TR0 is refused, and TR05 counts as 5.
bool Tm3xGenerator::IsInputName(std::string_view text) const
{
    if (StartsWith(text, "TR")) {
        std::string_view digits = text.substr(2);
        if (digits.empty() || digits.size() > 2 || !IsDigit(digits[0]) || (digits.size() == 2 && !IsDigit(digits[1])))
            return false;
        int number = digits[0] - '0';
        if (digits.size() == 2)
            number = number * 10 + (digits[1] - '0');
        return number >= 1 && number <= keyCount;
    }
    // The length is tested first because text[1] is read next. A model with no port rule has no
    // port digits, so all its port names fail here.
    if (text.size() < 2 || text[0] != 'P' ||
        traits.PortsOf(Context().model.ioPinCount).find(text[1]) == std::string_view::npos)
        return false;
    if (text.size() == 2)
        return true;
    // With a narrowPort of '2', P2.1 is an input and P2.2 is not.
    const std::string_view pins = traits.narrowPort == text[1] ? "01" : "0123";
    return text.size() == 4 && text[2] == '.' && pins.find(text[3]) != std::string_view::npos;
}

// Reads port[1] unchecked, so pass only a name that IsInputName has accepted. On a two-pin model
// each port counts as narrow.
bool Tm3xGenerator::IsNarrowPort(std::string_view port) const
{
    return (traits.narrowPort != 0 && port[1] == traits.narrowPort) || Context().model.ioPinCount == 2;
}

// The port digit picks a bit of the mask: a mask of 4 covers P2 and also its pins, such as P2.1.
bool Tm3xGenerator::IsUnsupportedInputPort(std::string_view name) const
{
    return name.size() >= 2 && name[0] == 'P' && IsDigit(name[1]) &&
           ((traits.unsupportedInputPorts >> (name[1] - '0')) & 1);
}

namespace {

std::string UnsupportedInputPortMessage(std::string_view name)
{
    return "error LU0097: error - unsupported input port \"" + std::string(name) + "\".";
}

} // namespace

int Tm3xGenerator::EncodeLevelJump(int line, std::string_view text, std::string& code)
{
    // Only TRn and port names are inputs (IsInputName): other texts need no look for a '?'.
    if (text.empty() || (text[0] != 'T' && text[0] != 'P'))
        return 0;
    const size_t question = text.find('?');
    if (question == std::string_view::npos)
        return 0;
    const std::string_view name = text.substr(0, question);
    if (!IsInputName(name) || (name[0] == 'P' && !HasPin(name)))
        return 0;
    if (IsUnsupportedInputPort(name)) {
        ReportError(line, UnsupportedInputPortMessage(name));
        return 0;
    }
    const std::string_view rest = text.substr(question + 1);
    if (rest.size() < 2 || (rest[0] != 'H' && rest[0] != 'L') || rest[1] != ':')
        return 0;
    std::string operand(name);
    operand.append("@").append(rest.substr(0, 1)).append("@");
    if (!AppendTarget(rest.substr(2), operand))
        return 0;
    return Accept(code, CountedForm(name[0] == 'T' ? 5 : 12, operand));
}

// Takes a whole port only: "M3=P1" becomes the operand "M3@P1", while a pin on the right side is
// turned away without a message.
int Tm3xGenerator::EncodePortRead(int line, std::string_view text, std::string& code)
{
    const size_t equals = text.find('=');
    if (!StartsWith(text, "M") || equals == std::string_view::npos)
        return 0;
    const std::string_view variable = text.substr(0, equals);
    const std::string_view port = text.substr(equals + 1);
    if (!IsMemoryVariable(variable) || !StartsWith(port, "P") || HasPin(port) || !IsInputName(port))
        return 0;
    if (IsUnsupportedInputPort(port)) {
        ReportError(line, UnsupportedInputPortMessage(port));
        return 0;
    }
    return Accept(code, CountedForm(28, std::string(variable) + '@' + std::string(port)));
}

int Tm3xGenerator::EncodePortJump(int line, std::string_view text, std::string& code)
{
    const size_t question = text.find('?');
    if (!StartsWith(text, "P") || question == std::string_view::npos)
        return 0;
    // A pin is tested for its level (EncodeLevelJump), not against a pattern.
    const std::string_view port = text.substr(0, question);
    if (!IsInputName(port) || HasPin(port))
        return 0;
    size_t end = 0;
    // The reader also sets end to where the pattern stops, from which the ':' is looked for below.
    const std::optional<std::string> pattern = ReadPortPattern(text.substr(question + 1), end);
    if (!pattern)
        return 0;
    // Bits 3 and 2 stand first in the pattern, and a narrow port lacks them. "XX10" passes, and
    // "0010" is reported.
    if (IsNarrowPort(port) && pattern->compare(0, 2, "XX") != 0) {
        ReportError(line, "Only bit0 and bit1 are available in " + std::string(port) + ".");
        return 0;
    }
    const std::string_view rest = text.substr(question + 1 + end);
    if (!StartsWith(rest, ":"))
        return 0;

    std::string operand = std::string(port) + '@' + *pattern + '@';
    if (!StartsWith(rest.substr(1), "[")) {
        // A single target is given a count byte of 1 and a closing '@', because the handler walks
        // a counted list in either case.
        operand += Byte(1);
        if (!AppendTarget(rest.substr(1), operand))
            return 0;
        operand += '@';
    } else {
        const std::optional<size_t> count = AppendTargetList(rest.substr(1), operand);
        if (!count || *count == 0 || !TargetCountFits(line, *count))
            return 0;
        // Only the list form is refused on these ports. A pattern with a single target is still
        // encoded for them.
        if (IsUnsupportedInputPort(port)) {
            ReportError(line, UnsupportedInputPortMessage(port));
            return 0;
        }
    }
    return Accept(code, CountedForm(12, operand));
}

} // namespace lubrik
