// LOCAL: labels of one expansion or block pass. They stand in the symbol
// table in front of same-named symbols while their frame runs, and leave
// it when the frame (or the block's pass) ends.
#include "macro_operations.h"

#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "platform/no_case.h"

namespace assembler {

namespace {

// Gives a macro expansion or block its own labels and takes them away again. LocalDirective finds
// the owning frame, reads the names on the line and creates a new symbol record for each, noted in
// the layer's list together with the frame's address. ReleaseLocals takes that frame's entries off
// the end of the same list, so frames must be released innermost first.
const InputFrame* DeclaringFrame(const AsmState& state)
{
    for (auto frame = state.input.frames.rbegin(); frame != state.input.frames.rend(); ++frame) {
        const FrameType type = (*frame)->type;
        if (type >= kFrameMacro && type <= kFrameForc)
            return frame->get();
        // Text frames are looked through; another kind of frame ends the search, so a macro
        // further out does not become the owner.
        if (type != kFrameText)
            return nullptr;
    }
    return nullptr;
}

void DeclareLocal(AsmState& state, const InputFrame& frame, const std::string& name)
{
    MacroLayerState& layer = Layer(state);
    // Only entries of this same frame clash. A nested expansion may declare a name that an outer
    // one already holds.
    for (const LocalLabel& local : layer.locals) {
        if (local.frame == &frame && platform::EqualsNoCase(local.record->Name(), name)) {
            ReportSymbolErrorAtDefinition(state, Local_Redefined, name, local.record->definition);
            return;
        }
    }
    SymbolRecord* record = CreateSymbol(state, name);
    if (!record)
        return;
    StoreDefinitionPosition(state, *record);
    layer.locals.push_back({record, &frame});
}

} // namespace

void LocalDirective(AsmState& state, SymbolRecord*)
{
    const InputFrame* frame = DeclaringFrame(state);
    if (!frame)
        EndStatementWith(state, Local_Error);
    bool any = false;
    for (int c = SkipBlankChars(state);; c = SkipBlankChars(state)) {
        if (EndsLine(c) || c == ';')
            break;
        // Commas count only after a first name: "LOCAL a,,b" declares two labels, while "LOCAL ,a"
        // is a Local_Syntax error.
        if (c == ',' && any) {
            NextChar(state);
            continue;
        }
        if (!StartsMacroName(state, c))
            EndStatementWith(state, any ? Detrop_Char : Local_Syntax);
        DeclareLocal(state, *frame, ReadMacroName(state));
        any = true;
    }
    if (!any)
        EndStatementWith(state, Local_Syntax);
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
}

void ReleaseLocals(AsmState& state, const InputFrame& frame)
{
    std::vector<LocalLabel>& locals = Layer(state).locals;
    while (!locals.empty() && locals.back().frame == &frame) {
        SymbolRecord& record = *locals.back().record;
        locals.pop_back();
        // A label that was declared but neither defined nor referenced goes without a report.
        if (record.IsUndefined()) {
            if (ReferencesOf(record) != 0) {
                // Defined at 0 so that its references resolve.
                ReportSymbolErrorAtDefinition(state, Local_Undef, record.Name(), record.definition);
                DefineSymbol(state, record, kKindCodeLabel, 0);
            }
        } else if (record.kind != kKindCodeLabel && record.kind != kKindScopeLabel) {
            ReportSymbolErrorAtDefinition(state, Local_NotSupport, record.Name(), record.definition);
        }
        // The record is unlinked after an error too, so the name does not outlive its frame.
        state.syntax.symbols.Unlink(record);
    }
}

} // namespace assembler
