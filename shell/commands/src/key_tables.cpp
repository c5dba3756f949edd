#include "commands/key_tables.h"

#include "commands/command_ids.h"

namespace shell {

KeyTable GlobalKeyTable()
{
    return {
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+Tab", ID_NEXT_WINDOW},
        {"Ctrl+F6", ID_NEXT_WINDOW},
        {"Alt+F7", ID_PROJECT_SETTINGS},
    };
}

} // namespace shell
