// CHIP: the device, its pre-include file and the resource list that ends
// with the line "Program".
#include "assembler/directives.h"

#include "assembler/asm_state.h"
#include "assembler/chip_config.h"
#include "assembler/diagnostics.h"
#include "assembler/statements.h"
#include "assembler/token_scanner.h"
#include "directive_handlers.h"

#include <string>

namespace assembler {

namespace {

// Takes one resource name per line until AddProgramResource answers true. Empty lines are passed
// over, and punctuation other than a line end is reported as fatal with kNeedProgramText.
void ReadProgramList(AsmState& state)
{
    for (;;) {
        if (ReadWord(state, kWordFileName)) {
            // Name and position are taken before NextToken moves the scanner on; a later report
            // about the resource then still points at its own line.
            const std::string name = state.syntax.scanner.word;
            const uint32_t position = state.currentPosition.Packed();
            NextToken(state);
            if (!state.token.IsEndOfLine())
                ThrowAsmError(state, Detrop_Char);
            if (AddProgramResource(state, name, position))
                return;
            continue;
        }
        const AsmToken& token = state.token;
        if (token.tokenClass == kTokenPunctuation && token.value == kEndOfLineChar)
            continue; // an empty line
        if (token.tokenClass != kTokenPunctuation)
            ThrowAsmError(state, Detrop_Char);
        ReportFatalText(state, kNeedProgramText);
    }
}

} // namespace

void ChipStatement(AsmState& state, std::string_view deviceName)
{
    ChipSetup* setup = state.statements.chipSetup;
    if (!setup)
        RaiseAsmError(state, Chip_Fail);
    if (!ConfigureChip(state, deviceName, *setup))
        return;
    // Anything left on the CHIP line is fatal, and this is settled before the pre-include file is
    // assembled.
    if (!state.token.IsEndOfLine())
        RaiseAsmError(state, Chip_Fail);
    if (const std::optional<std::filesystem::path> preInclude = FindPreInclude(state))
        AssembleFile(state, *preInclude);
    // The pre-include file may itself have stopped the build, in which case the list is not read.
    if (!state.diag.stopBuild)
        ReadProgramList(state);
}

void ChipDirective(AsmState& state, SymbolRecord*)
{
    // A second CHIP is fatal, not ignored.
    if (state.chip.chipDefined != 0)
        RaiseAsmError(state, Chip_Redefined);
    // A plain word: the device name never becomes a symbol.
    if (!ReadWord(state, kWordPlain))
        RaiseAsmError(state, Chip_Fail);
    // Copied because NextToken reads on before the name is used.
    const std::string deviceName = state.syntax.scanner.word;
    NextToken(state);
    ChipStatement(state, deviceName);
}

} // namespace assembler
