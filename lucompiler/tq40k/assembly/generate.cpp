// The whole .ASM of a compile, section after section.
#include "files/core_source.h"
#include "pathcode/path_code.h"
#include "sections/ir_states_section.h"
#include "tq40k/tq40k_generator.h"
#include "triggers/trigger_tables.h"

namespace lubrik {

int CTQ40K::Generate()
{
    // Texts written for another compile's lists tell nothing here.
    repeatBodyTexts.clear();
    commandTexts.Clear();
    WriteAsmHeader();
    if (testMode)
        WriteTestModeBlock();
    if (!InsertCoreSource(AsmOut()))
        return 0;
    EmitIrReceiveTable(AsmOut());
    EmitTriggerTables(AsmOut());
    WriteAsmMacros();
    EmitPathCode();
    return EmitWaveMarkHandlers();
}

} // namespace lubrik
