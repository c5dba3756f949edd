// Generate: the .ASM body in its fixed order.
#include "compiler/compile_context.h"
#include "files/core_source.h"
#include "pathcode/path_code.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/trigger_tables.h"

namespace lubrik {

int Tm3xGenerator::Generate()
{
    if (!asmOut)
        return 0;
    // Texts written for another compile's lists tell nothing here.
    commandTexts.Clear();
    WriteAsmHeader();
    if (!InsertCoreSource(*asmOut))
        return 0;
    EmitVoiceTable();
    // A four-pin model scans no more keys than it has pins.
    ModelSettings& model = Context().model;
    if (model.ioPinCount == 4)
        model.maxScanKeys = 4;
    EmitInputStateEquates(*asmOut);
    EmitAsmMacroBlocks();
    EmitPaths();
    if (traits.waveMarkHandlers) {
        EmitWaveMarkHandlers();
        // A state that only a wave mark jumps to follows the handlers.
        Context().backgroundCodeActive = 1;
        EmitJumpedOutputStates(*asmOut);
        Context().backgroundCodeActive = 0;
    }
    return 0;
}

} // namespace lubrik
