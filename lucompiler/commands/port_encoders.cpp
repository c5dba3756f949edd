// Port tests with jumps, port outputs and port-from-variable commands.
#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "commands/port_pattern.h"
#include "commands/target_lists.h"
#include "compiler/compile_context.h"
#include "reader/number_parsers.h"

#include <optional>

namespace lubrik {
namespace {

// The port's number is the digit behind the P, and bit n of the mask stands for port n: with mask
// 5, P2 is in it and P1 is not. The text must already have passed as a port name, because its
// second character is read here without a test.
bool PortInMask(std::string_view port, int mask)
{
    return (mask >> (port[1] - '0')) & 1;
}

void ReportNotOutputPort(int line, std::string_view port)
{
    ReportCompileError(line, "error LU0087: \"" + std::string(port) + "\" is not an output port.");
}

// The pin states of "[s1/s2/s3/s4]" as their stored characters; reports
// and answers nothing on an error.
std::optional<std::string> ReadPinStates(int line, std::string_view port, std::string_view list)
{
    const ModelSettings& model = Context().model;
    bool fvPort = PortInMask(port, model.fvPortMask);
    // Bit 0 of fvSupport opens fv and ~fv, bit 1 opens fa and fb, and either counts only for a
    // port in fvPortMask.
    bool fvAllowed = (model.fvSupport & 1) && fvPort;
    bool faAllowed = (model.fvSupport & 2) && fvPort;
    std::string states;
    size_t i = 1;
    // Each state becomes one character however long it was written, so four states are four
    // characters: [1/~FV/X/FB] gives 1~XB. A '/' is skipped wherever it stands, which makes the
    // separators optional. The branch for an unknown state does not move i, so the error test at
    // the end of the round has to leave the loop.
    while (i < list.size() && list[i] != ']') {
        std::string_view rest = list.substr(i);
        std::string error;
        if (rest[0] == '/') {
            ++i;
            continue;
        } else if (StartsWith(rest, "~FV")) {
            if (!fvAllowed)
                error = "error LU0090: The port does not support ~fv.";
            states += '~';
            i += 3;
        } else if (StartsWith(rest, "FV")) {
            if (!fvAllowed)
                error = "error LU0090: The port does not support fv.";
            states += 'V';
            i += 2;
        } else if (StartsWith(rest, "FA") || StartsWith(rest, "FB")) {
            if (!faAllowed)
                error = rest[1] == 'A' ? "error LU0091: The port dose not support fa."
                                       : "error LU0092: The port dose not support fb.";
            states += rest[1];
            i += 2;
        } else if (rest[0] == '0' || rest[0] == '1' || rest[0] == 'X') {
            states += rest[0];
            ++i;
        } else {
            // The opening quote of fv is the code page's left single quotation mark.
            error = "error LU0093: Only  'X','1','0','fv\xA1\xAE can be used to set port .";
        }
        if (!error.empty()) {
            ReportCompileError(line, error);
            return std::nullopt;
        }
    }
    if (i >= list.size() || states.size() != 4) {
        ReportCompileError(line, "error LU0094: Expect 4 pin states for a port.");
        return std::nullopt;
    }
    // Ports 4 and 5 may take pin states even when outputPortMask leaves them out; the plain forms
    // in EncodePortOutputCommand have no such exception.
    if (!PortInMask(port, model.outputPortMask) && port[1] != '4' && port[1] != '5') {
        ReportNotOutputPort(line, port);
        return std::nullopt;
    }
    return states;
}

} // namespace

int EncodePortTestJump(int line, std::string_view text, std::string& code)
{
    size_t question = text.find('?');
    if (text.empty() || text[0] != 'P' || question == std::string_view::npos)
        return 0;
    std::string_view port = text.substr(0, question);
    if (!IsPortName(port, false))
        return 0;
    size_t patternEnd = 0;
    std::optional<std::string> pattern = ReadPortPattern(text.substr(question + 1), patternEnd);
    std::string_view rest = text.substr(question + 1 + (pattern ? patternEnd : 0));
    if (!pattern || rest.empty() || rest[0] != ':')
        return 0;
    rest.remove_prefix(1);

    // The operand is built apart from code, which changes only in the final Accept, so a target
    // that fails leaves it untouched. P1?[1X0D]:name becomes P1@1X0D@, then a byte 1, the code of
    // the name and a closing '@'; a list in brackets is left to AppendListedTargets.
    std::string operand(port);
    operand.append("@").append(*pattern).append("@");
    if (rest.empty() || rest[0] != '[') {
        operand += Byte(1);
        if (!AppendNameCode(rest, operand))
            return 0;
        operand += '@';
    } else if (!AppendListedTargets(line, text, rest, operand)) {
        return 0;
    }
    return Accept(code, CountedForm(12, operand));
}

int EncodePortOutputCommand(int line, std::string_view text, std::string& code)
{
    size_t equals = text.find('=');
    if (text.empty() || text[0] != 'P' || equals == std::string_view::npos)
        return 0;
    std::string_view port = text.substr(0, equals);
    std::string_view value = text.substr(equals + 1);
    if (!IsPortName(port))
        return 0;
    const ModelSettings& model = Context().model;
    std::string operand = std::string(port) + '@';

    // The name has been checked, so a third character can only mean the .b suffix, and such a port
    // takes just 0 or 1.
    if (port.size() > 2) { // Pn.b=v
        if (value != "0" && value != "1")
            return 0;
        if (!PortInMask(port, model.outputPortMask)) {
            ReportNotOutputPort(line, port);
            return 0;
        }
        return Accept(code, CountedForm(20, operand.append(value)));
    }
    if (!value.empty() && ((value[0] >= '0' && value[0] <= '9') || value[0] == '#')) {
        int number = ParseNumberLiteral(value);
        if (number < 0)
            return 0;
        if (number >= 16) {
            ReportCompileError(line, "error LU0088: \"" + std::string(value) + "\" exceeds available range (0~15).");
            return 0;
        }
        if (!PortInMask(port, model.outputPortMask)) {
            ReportNotOutputPort(line, port);
            return 0;
        }
        // The literal goes in as it was written, not as the parsed number, which only served the
        // range test; EmitPortOutputCode parses it again.
        return Accept(code, CountedForm(20, operand.append(value)));
    }
    if (!value.empty() && value[0] == '[') {
        std::optional<std::string> states = ReadPinStates(line, port, value);
        if (!states)
            return 0;
        // The '%' tells EmitPortOutputCode that pin states follow and not a number: P2=[1/0/X/FV]
        // is stored as P2@%10XV.
        return Accept(code, CountedForm(20, operand + '%' + *states));
    }
    return 0;
}

int EncodePortFromVariable(int, std::string_view text, std::string& code)
{
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return 0;
    std::string_view port = text.substr(0, equals);
    std::string_view variable = text.substr(equals + 1);
    if (!IsPortName(port) || !IsVariableName(variable))
        return 0;
    // This kind's length byte counts two bytes more than follow it.
    std::string form{Byte(39), Byte(static_cast<int>(port.size() + variable.size() + 4))};
    // P1=M2 thus gives the bytes 39 and 8, followed by the six characters P1@M2@.
    form.append(port).append("@").append(variable).append("@");
    return Accept(code, std::move(form));
}

} // namespace lubrik
