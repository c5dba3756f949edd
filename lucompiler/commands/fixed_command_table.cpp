/*
 * Holds the one table that both recognises the fixed special commands and says how their code is
 * written, so the encoder and the writer agree on the row numbers.
 */
#include "commands/fixed_command_table.h"

#include "commands/encoded_command_runner.h"

namespace lubrik {

std::span<const FixedCommandRow> FixedCommandTable()
{
    using Form = FixedCommandRow::Form;
    // A row's number is its place here, and the encoder puts it into the form. The static array
    // keeps the returned span valid.
    static const FixedCommandRow rows[] = {
        {"DA", Form::Plain, 0, 0, "\tDA\n", nullptr},
        {"IRIN_ON", Form::Plain, 0, 0, "\tIRin_on\n", nullptr},
        {"IRIN_OFF", Form::Plain, 0, 0, "\tIRin_Off\n", nullptr},
        {"IROUTH=M", Form::Variable, 0, 0, nullptr, &EmitIrOutHighCode},
        {"IROUTL=M", Form::Variable, 0, 0, nullptr, &EmitIrOutLowCode},
        {"IROUT=#", Form::Value14, 0, 254, nullptr, &EmitIrOutCode},
        {"STOP_V", Form::Plain, 0, 0, "\tSTOP_V\n", nullptr},
        {"TEMPO=", Form::Value14, 62, 1024, nullptr, &EmitTempoCode},
        {"IROUTX=X", Form::HalfVariable, 0, 0, nullptr, &EmitIrOutXCode},
    };
    return rows;
}

} // namespace lubrik
