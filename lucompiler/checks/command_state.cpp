#include "checks/command_state.h"

#include "compiler/compile_context.h"

namespace lubrik {

void ResetCommandState()
{
    CompileContext& context = Context();
    context.command = CommandState{};
    // The driver sets the model's limit once the LUMO_CODE is known.
    context.model.maxInputStates = -1;
}

} // namespace lubrik
