/*
 * Reads two flags of the build commands; both answers are false while Build() returns null.
 */
#include "ide_core/run_parts.h"

#include "build_commands/build_commands.h"

namespace shell {

bool RunParts::BuildRunning() const
{
    const BuildCommands* build = Build();
    return build && build->flags.running;
}

bool RunParts::LuMode() const
{
    const BuildCommands* build = Build();
    return build && build->flags.luMode;
}

} // namespace shell
