/*
 * Loops between the prompt and the number parser until one accepts or the user cancels; text lives
 * outside the loop, so a refused entry comes back for correction.
 */
#include "ide/app/add_print_port.h"

#include "dialogs/edit_value.h"
#include "numbers/parse_number.h"
#include "settings/ide_options.h"

#include <cstdint>
#include <string>

namespace shell {

bool RunAddPrintPort(IdeOptions& options)
{
    std::string text = options.AddPortText();
    for (;;) {
        if (!PromptEditValue("Add Print Port", text, false, 0))
            return false;
        std::uint32_t port = 0;
        if (assembler::ParseNumber(text, port, true))
            return options.SetAddPort(port);
    }
}

} // namespace shell
