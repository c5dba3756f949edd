// The PWMIO family: duty, duty from a variable, enable, disable, prescaler.
#include "output/text_output.h"
#include "tq40k/handlers/handler_support.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {
namespace {

int ByteAt(std::string_view code, size_t index)
{
    // Read as unsigned, so a byte above 127 doesn't turn into a negative number; an index past the
    // end gives 0.
    return index < code.size() ? static_cast<unsigned char>(code[index]) : 0;
}

} // namespace

void CTQ40K::OnPwmDuty(std::string_view code, TextOutput& out)
{
    std::string_view operand = Operand(code);
    // The operand's first byte is skipped, leaving the duty text. The number after PWMIO is a raw
    // byte and not a digit character, so a byte of value 1 prints as 1.
    std::string_view duty = operand.empty() ? operand : operand.substr(1);
    out << "\tPWMIO" << Decimal(ByteAt(code, 2)) << " " << NextField(duty) << "\n";
}

void CTQ40K::OnPwmFromVariable(std::string_view code, TextOutput& out)
{
    out << "\tPWMIO" << Decimal(ByteAt(code, 2)) << "_X X" << Decimal(ByteAt(code, 3)) << "\n";
}

void CTQ40K::OnPwmControl(std::string_view code, TextOutput& out)
{
    const int kind = Kind(code);
    out << (kind == 37 ? "\tPWMIO_EN" : kind == 38 ? "\tPWMIO_OFF" : "\t@@PWMIO_PS\t") << Decimal(ByteAt(code, 2))
        << "\n";
}

} // namespace lubrik
