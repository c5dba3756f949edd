// Command 32980, "Add Print Port ...": the port address in the Edit dialog,
// asked again until the text is a number (hexadecimal unless it says
// otherwise), kept for the run and written into the IDE state file.
#pragma once

namespace shell {

class IdeOptions;

// False when the user cancelled or the file could not be written.
bool RunAddPrintPort(IdeOptions& options);

} // namespace shell
