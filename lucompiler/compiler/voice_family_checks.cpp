// The compile road of the voice families (TM37, TM380, TM383): their
// generator checks the keys, the random ranges and the commands in place of
// the LUMO_CODE table and the compiler's own checks.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "compiler/model_settings.h"

namespace lubrik {

void CCompiler::PrepareVoiceFamilyModel()
{
    CompileContext& context = Context();
    ApplyFixedModelSettings(context.model);
    // The input-state check chooses the limit by the scan keys.
    context.model.maxInputStates = -1;
    if (context.mixedKey == 1) {
        context.mixedKeyMode = 1;
        context.mixedScanKeyCount = context.scanKeyCount;
        context.mixedDirectKeyCount = context.directKeyCount;
    }
}

bool CCompiler::RunVoiceFamilyChecks()
{
    CompileContext& context = Context();
    if (!generator_)
        return errors_.empty();
    // Key type 2: mixed keys, scanned first; 1: direct keys; 0: scan keys.
    int keyType = 0;
    int keyCount = context.scanKeyCount;
    if (context.mixedKeyMode == 1) {
        keyType = 2;
        keyCount = context.mixedScanKeyCount + context.mixedDirectKeyCount;
    } else if (context.directKeyEntry) {
        keyType = 1;
        keyCount = context.directKeyCount;
    }
    context.command.totalKeyCount = keyCount;
    generator_->CheckKeys(keyType, keyCount);
    uint32_t ranges = 0;
    for (size_t i = 0; i < randomSettings_.size(); ++i)
        ranges |= static_cast<uint32_t>(randomSettings_[i]) << (8 * i);
    generator_->CheckRandom(ranges);
    context.savedRandomSettings = randomSettings_;
    if (!errors_.empty())
        return false;
    generator_->CheckCommands();
    return errors_.empty();
}

} // namespace lubrik
