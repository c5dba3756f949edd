/*
 * Connects the statement layer and the build driver to the functions that do their work, by
 * filling the hook and step slots of the state. The driver decides when the steps run: reset
 * before the source is read, the closing steps after it, writeModule last and only for a module
 * that assembled without failure.
 */
#include "assembler/layer_wiring.h"

#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/build_driver.h"
#include "assembler/directives.h"
#include "assembler/instruction_matcher.h"
#include "assembler/macro_layer.h"
#include "assembler/module_files.h"
#include "assembler/procedures.h"
#include "assembler/segments.h"

#include <memory>
#include <optional>

namespace assembler {

void WireAssemblerLayers(AsmState& state)
{
    InstallDataDirectives({DwDirective, DcDirective, DsDirective, SimulateDirective});
    InstallMacroLayer(state);

    StatementState& statements = state.statements;
    statements.chipSetup = &DefaultChipSetup();
    StatementHooks& hooks = statements.hooks;
    hooks.instruction = MatchInstruction;
    hooks.operatorStatement = MatchOperatorStatement;
    hooks.typedStatement = MatchTypedStatement;
    // The macro comes from the scanner's current symbol; when that is null the statement expands
    // nothing.
    hooks.expandMacro = [](AsmState& s) {
        if (SymbolRecord* macro = s.syntax.scanner.currentSymbol)
            ExpandMacro(s, *macro);
    };
    hooks.procedure = [](AsmState& s, SymbolRecord& procedure) { ProcedureStatement(s, &procedure); };
    hooks.textMacroKeyword = [](std::string_view word) -> DirectiveHandler {
        DirectiveHandler handler = nullptr;
        // A word that is no text directive gives null, whatever the lookup left in `handler`.
        return TextDirectiveHandler(word, handler) ? handler : nullptr;
    };

    BuildLayerSteps& steps = state.build.steps;
    // A module records the counters its assembly began with: those that
    // stand right after the reset, before the module's source is read. Its
    // file takes the time of that moment.
    struct ModuleStart {
        ModuleCounters counters;
        std::optional<std::filesystem::file_time_type> readsBegan;
    };
    // Shared by the two lambdas below, which outlive this function: each reset overwrites the
    // record, and writeModule reads it at the end of the same build.
    auto moduleStart = std::make_shared<ModuleStart>();
    steps.reset = [moduleStart](AsmState& s) {
        ResetSegments(s);
        ResetBlockEngine(s);
        ResetProcedures(s);
        ResetMacroLayer(s);
        // ResetAssembler runs this step last, so a module that continues the previous one has its
        // carried counters loaded by now.
        moduleStart->counters = CurrentModuleCounters(s);
        // A module build names its outputs from its source.
        moduleStart->readsBegan =
            s.link.moduleBuild ? ModuleReadsBegin(ModuleFilePath(s.outputBase)) : std::nullopt;
    };
    steps.writeModule = [moduleStart](AsmState& s, const std::filesystem::path& source) {
        WriteObjectFile(s, ModuleFilePath(source), moduleStart->counters, moduleStart->readsBegan);
    };
    // Null means no new procedure. FinishAssembly runs this step a second time after postAssembly.
    steps.closeProcedures = [](AsmState& s) { ProcedureStatement(s, nullptr); };
    steps.closeSegment = CloseSegment;
    state.build.resourceDefined = DefineResourceAddress;
}

} // namespace assembler
