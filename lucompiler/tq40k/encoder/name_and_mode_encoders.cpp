// Output-state names as commands, and the production test mode.
#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "compiler/compile_context.h"
#include "platform/no_case.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {

int CTQ40K::EncodeOutputStateName(int, std::string_view text, std::string& code)
{
    int index = FindOutputStateIndex(text);
    if (index <= 0)
        return 0;
    if (!Context().command.inOutputStates)
        return Accept(code, CountedForm(31, text));
    // Inside an output state the name is a jump to the other state, whose
    // code must then be written with the background states.
    (*outputStates)[index - 1].used = 1;
    return Accept(code, CountedForm(19, text));
}

int CTQ40K::EncodeProductionTestMode(int, std::string_view text, std::string& code)
{
    if (!platform::StartsWithNoCase(text, "ProductionTestMode"))
        return 0;
    testMode = 1;
    return Accept(code, {Byte(41), kNoOperand});
}

} // namespace lubrik
