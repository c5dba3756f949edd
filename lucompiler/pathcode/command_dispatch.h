// The one road by which the code writers hand an encoded command to the
// generator's handler for its kind.
#pragma once

#include <string_view>

namespace lubrik {

class CFamilyGenerator;

// Runs the handler of `kind` on the generator behind the interface, writing
// to the current .ASM output; a generator without a table, a missing
// output or an empty code writes nothing.
void DispatchLuCommand(CFamilyGenerator& generator, int kind, std::string_view code);
// The same for a command whose text begins on .ASM line `line`; answers the
// line ends written, or -1 when they are not known.
long WriteLuCommand(CFamilyGenerator& generator, int kind, std::string_view code, long line);

// The number of line ends written to the current .ASM so far.
long AsmLinesWritten();

} // namespace lubrik
