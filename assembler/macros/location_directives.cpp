// ORG and .ALIGN, and the listing switches of the macro layer's table.
#include "macro_operations.h"

#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/macro_layer.h"
#include "assembler/segments.h"
#include "assembler/symbol_definitions.h"
#include "assembler/token_scanner.h"

#include <bit>
#include <cstdint>

namespace assembler {

namespace {

constexpr uint32_t kLargestAlignment = 65536;

bool ModuleBuild(const AsmState& state) { return state.link.moduleBuild; }
// An optimized module is assembled from 0 and placed by the link; every
// other build assembles its words where they go.
bool PlacedByLink(const AsmState& state) { return state.link.RelocatableModule(); }

void AfterLocationChange(AsmState& state)
{
    MarkForwardUse(state);
    state.code.overwriteReported = false;
    if (state.code.keepsEmissionOrder)
        state.link.emission.locationChanged = true;
}

// The joined source adds the step to "$": a sum past 32 bits (a step back)
// is A0055 there, an address past the ROM image A0063. A module that the
// link places behind others counts from its own start, below the joined
// source's counter, so there a step back is one that wraps unless it is
// longer than the image.
void StepForward(AsmState& state, uint32_t step)
{
    const uint64_t target = uint64_t{state.code.programCounter} + step;
    const bool behindOthers = PlacedByLink(state) && !state.link.firstModule;
    if (target > UINT32_MAX || (behindOthers && step > UINT32_MAX - kCodeWordCount))
        return ThrowAsmError(state, Over_Range);
    if (target >= kCodeWordCount)
        return ThrowAsmError(state, Over_Voice);
    state.code.MoveTo(static_cast<uint32_t>(target));
}

} // namespace

void OrgDirective(AsmState& state, SymbolRecord*)
{
    if (state.syntax.scanner.oldSyntax)
        EndStatementWith(state, Cmd_X_here);
    if (!InCodeSegment(state)) {
        SetLocation(state, EvalExpression(state).value);
        return;
    }
    if (ModuleBuild(state) && SkipBlankChars(state) == '$') {
        // A module is placed by the linker: only a step forward is known.
        if (NextChar(state) != '+')
            EndStatementWith(state, Org_Add_Rule);
        NextChar(state);
        StepForward(state, EvalExpression(state).value);
        state.listing.address = state.code.programCounter;
        AfterLocationChange(state);
        return;
    }
    if (!PlacedByLink(state)) {
        SetLocation(state, EvalExpression(state).value);
        AfterLocationChange(state);
        return;
    }
    const uint32_t value = EvalExpression(state).value;
    if (value >= kCodeWordCount)
        return ThrowAsmError(state, Over_Voice);
    CloseSegment(state);
    // One word apart, so that a label in front of the ORG and one at the
    // stretch's start have addresses the link can tell apart.
    state.code.MoveTo(state.code.programCounter + 1);
    const uint32_t start = state.code.programCounter;
    state.segments.orgPending = true;
    state.segments.orgStretch = {start, 0, state.segments.codeSection, value};
    AfterLocationChange(state);
}

void AlignDirective(AsmState& state, SymbolRecord*)
{
    const uint32_t n = EvalExpression(state).value;
    if (n < 2 || n > kLargestAlignment || !std::has_single_bit(n))
        EndStatementWith(state, Align_Format);
    const uint32_t pc = state.code.programCounter;
    const uint32_t aligned = static_cast<uint32_t>((uint64_t{pc} + n - 1) / n * n);
    if (!InCodeSegment(state)) {
        SetLocation(state, aligned);
        return;
    }
    if (PlacedByLink(state)) {
        // The link aligns the word after this one when it places the module.
        state.code.MoveTo(state.code.programCounter + 1);
        Layer(state).moduleAlignments.push_back({state.code.programCounter, static_cast<uint32_t>(std::countr_zero(n))});
    } else {
        SetLocation(state, aligned);
    }
    AfterLocationChange(state);
}

const std::vector<ModuleAlignment>& ModuleAlignments(const AsmState& state)
{
    static const std::vector<ModuleAlignment> none;
    const MacroLayerState* layer = LayerIfAny(state);
    return layer ? layer->moduleAlignments : none;
}

} // namespace assembler
