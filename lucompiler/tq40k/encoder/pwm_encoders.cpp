// The PWMIO family: PWMIOn(duty), PWMIOn=Xi, PWMIO_ENn, PWMIO_DISn, PWMIO_PS(n).
// Their errors are not counted as the generator's own, so LU0141 follows.
#include "commands/encoded_command.h"
#include "commands/keyword_prefix.h"
#include "compiler/compiler.h"
#include "platform/no_case.h"
#include "tq40k/tq40k_generator.h"

#include <array>

namespace lubrik {
namespace {

constexpr int kMaxDuty = 255;

// The digit at the position, or -1 past the end or on another character. Callers hand the -1 on as
// a channel, and the range checks of the encoders reject it.
int DigitOrMinus(std::string_view text, size_t position)
{
    if (position >= text.size() || text[position] < '0' || text[position] > '9')
        return -1;
    return text[position] - '0';
}

bool IsChannel(int channel)
{
    return channel >= 1 && channel <= 8;
}

} // namespace

// The listed devices have no PWMIO channel at all, while the TQ40168A lacks just channels 7 and 8,
// so the answer depends on the channel too.
bool CTQ40K::HasNoPwmIo(int channel) const
{
    static constexpr std::array<std::string_view, 8> kWithoutPwmIo = {
        "TQ40060A", "TQ40040A", "TQ40085A", "TQ40120A", "TQ40030A", "TQ40031A", "TQ40141A", "TQ40061A"};
    for (std::string_view device : kWithoutPwmIo)
        if (platform::EqualsNoCase(deviceName, device))
            return true;
    return platform::EqualsNoCase(deviceName, "TQ40168A") && channel >= 7;
}

// Tells the forms apart by fixed positions: in PWMIO1(…) and PWMIO1=X3 the channel is at 5 and the
// sign at 6, while the _EN, _DIS and _PS forms have their underscore at 5 and the digit further
// on.
int CTQ40K::EncodePwmCommand(int line, std::string_view text, std::string& code)
{
    if (text.size() < 5 || !BeginsWithKeyword(text, "PW"))
        return 0;
    auto badFormat = [&] {
        compiler->AddError(line, "error LU0132: Incorrect PW format.");
        return 0;
    };
    if (text[2] != 'm' && text[2] != 'M')
        return badFormat();
    // Reads past the end give a zero character, so short texts fall through to the format error.
    auto at = [&](size_t position) { return position < text.size() ? text[position] : '\0'; };
    auto partIs = [&](size_t position, std::string_view part) {
        // The start is clamped because substr throws when it lies past the end.
        return platform::EqualsNoCase(text.substr(std::min(position, text.size()), part.size()), part);
    };
    // With the opening bracket at 6 and a different last character, the text has at least 8
    // characters, which keeps the length taken in EncodePwmDuty from wrapping.
    if (at(6) == '(' && text.back() == ')')
        return EncodePwmDuty(line, text, DigitOrMinus(text, 5), code);
    if (at(6) == '=')
        return EncodePwmFromVariable(line, text, DigitOrMinus(text, 5), code);
    if (partIs(5, "_en"))
        return EncodePwmEnable(line, text, DigitOrMinus(text, 8), code);
    if (partIs(5, "_dis"))
        return EncodePwmDisable(line, text, DigitOrMinus(text, 9), code);
    if (partIs(5, "_PS"))
        return EncodePwmPrescaler(line, text, DigitOrMinus(text, 9), code);
    return badFormat();
}

int CTQ40K::EncodePwmDuty(int line, std::string_view text, int channel, std::string& code)
{
    std::string_view duty = text.substr(7, text.size() - 8);
    // A comma gets its own message only on a channel the device has; otherwise the channel error
    // below comes first.
    if (IsChannel(channel) && !HasNoPwmIo(channel) && duty.find(',') != std::string_view::npos) {
        compiler->AddError(line, "error LU0158: Incorrect PWMIOn format.");
        return 0;
    }
    if (!IsChannel(channel) || HasNoPwmIo(channel)) {
        compiler->AddError(line, "error LU0133: n exceeds range (1-8) in PWMIOn or current chip dose not support "
                                 "PWMIO commands.");
        return 0;
    }
    // Limiting the duty to one to three digits before the conversion means std::stoi can neither
    // throw nor overflow.
    bool digits = !duty.empty() && duty.size() <= 3 && duty.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits || std::stoi(std::string(duty)) > kMaxDuty) {
        compiler->AddError(line, "PWMIOn(duty): The range of duty must be 0~255! ");
        return 0;
    }
    // The channel is a raw byte but the duty stays text: PWMIO2(128) gives byte 2 and then 128@.
    std::string operand{Byte(channel)};
    operand.append(duty).append("@");
    return Accept(code, CountedForm(35, operand));
}

int CTQ40K::EncodePwmFromVariable(int line, std::string_view text, int channel, std::string& code)
{
    if (!IsChannel(channel) || HasNoPwmIo(channel)) {
        compiler->AddError(line, "error LU0135: n exceeds range(1-8) in command PWMIOn=Xi or current chip dose not "
                                 "support PWMIO commands.");
        return 0;
    }
    // The length test must come first, as it guards the read of position 7.
    if (text.size() < 8 || (text[7] != 'X' && text[7] != 'x')) {
        compiler->AddError(line, "error LU0157: Incorrect PWMIOnX format.");
        return 0;
    }
    int variable = DigitOrMinus(text, 8);
    // The exact length turns away X10, whose first digit alone would pass as variable 1.
    if (variable < 0 || variable > 7 || text.size() != 9) {
        compiler->AddError(line, "error LU0136: Xi exceeds range(0-7) in command PWMIOn=Xi.");
        return 0;
    }
    // PWMIO1=X3 gives the bytes 36, 2, 1, 3: kind, operand length, channel, variable.
    return Accept(code, {Byte(36), Byte(2), Byte(channel), Byte(variable)});
}

int CTQ40K::EncodePwmEnable(int line, std::string_view text, int channel, std::string& code)
{
    // The length of 9 allows one digit after _EN, so PWMIO_EN12 is an error and not channel 1.
    if (!IsChannel(channel) || HasNoPwmIo(channel) || text.size() != 9) {
        compiler->AddError(line, "error LU0137: n exceeds range (1-8) in command PWMIO_EN(n) or current chip dose "
                                 "not support PWMIO commands.");
        return 0;
    }
    return Accept(code, {Byte(37), Byte(1), Byte(channel)});
}

int CTQ40K::EncodePwmDisable(int line, std::string_view text, int channel, std::string& code)
{
    // One character longer than the enable form, since _DIS moves the channel digit to position 9.
    if (!IsChannel(channel) || HasNoPwmIo(channel) || text.size() != 10) {
        compiler->AddError(line, "error LU0138: n exceeds range (1-8) in command PWMIO_DIS(n) or current chip dose "
                                 "not support PWMIO commands.");
        return 0;
    }
    return Accept(code, {Byte(38), Byte(1), Byte(channel)});
}

// Here channel holds the prescaler value, 0 to 7, so neither IsChannel nor the device check
// applies.
int CTQ40K::EncodePwmPrescaler(int line, std::string_view text, int channel, std::string& code)
{
    if (channel < 0 || channel > 7 || text.size() != 11 || text[10] != ')') {
        compiler->AddError(line, "error LU0139: n exceeds range (0-7) in command PWMIO_PS(n).");
        return 0;
    }
    return Accept(code, {Byte(40), Byte(1), Byte(channel)});
}

} // namespace lubrik
