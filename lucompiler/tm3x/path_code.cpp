// The body of the .ASM: the play entry of every voice file, and the code
// of every path.
#include "commands/name_lookups.h"
#include "compiler/compile_context.h"
#include "pathcode/command_range_writer.h"
#include "pathcode/debug_info.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {

void Tm3xGenerator::EmitVoiceTable()
{
    // The two-channel family plays its voices by name.
    if (!asmOut || PlaysTwoChannels())
        return;
    TextOutput& out = *asmOut;
    for (const CVoiceFile& voice : *voiceFiles) {
        out << "@@_" << voice.labelName << ":\n";
        if (voice.name.find(".MLD") != std::string::npos)
            out << "\tPAGE1\n\t" << traits.melodyPlay << "\t" << voice.name << "\n\tJMP\t@@MELODY_START\n";
        else
            out << "\t" << traits.voicePlay << "\t" << voice.name << "\n\tJMP\t@@SCANKEY1\n";
    }
}

void Tm3xGenerator::EmitPaths()
{
    if (!asmOut)
        return;
    TextOutput& out = *asmOut;
    CompileContext& context = Context();
    backgroundCommandCount = 0;
    context.backgroundCodeActive = 0;
    statesWritten.assign(outputStates->size(), false);
    // The lists describe this compile only.
    StepIntoLines().clear();
    SpecialCmdLines().clear();
    for (const CPath& path : *paths) {
        out << "@@_" << path.name << ":\n";
        const bool background = (path.flags & CPath::kBackground) != 0;
        context.backgroundPathActive = background ? -1 : 0;
        // A background path that no trigger starts enters the background itself.
        if (background && PlaysTwoChannels() && !IsTriggerName(path.name))
            out << "\tPAGE2\n\tMOV\tA #1100B\n\tOR\tA ENTER_B\n\tMOV\tENTER_B A\n";
        WriteReturnToScan(DispatchRange(path.first, path.last, out, Placement::PathCommands), out);
    }
    context.backgroundPathActive = 0;
    EmitBackgroundCode();
}

} // namespace lubrik
