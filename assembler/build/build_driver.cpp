// One build: reset, assemble the main source (or link the modules), finish
// the symbol work, write the report and the outputs.
#include "assembler/build_driver.h"

#include "assembler/asm_state.h"
#include "assembler/build_report.h"
#include "assembler/diagnostics.h"
#include "assembler/directives.h"
#include "assembler/listing.h"
#include "assembler/message_log.h"
#include "assembler/module_files.h"
#include "assembler/procedures.h"
#include "assembler/rom_outputs.h"
#include "assembler/statements.h"
#include "assembler/symbol_definitions.h"
#include "platform/no_case.h"


namespace assembler {

namespace {

void RunStep(AsmState& state, const std::function<void(AsmState&)>& step)
{
    if (step)
        step(state);
}

// Undefined names, and (outside module builds) declared names that were
// used but never placed, are reported at their references. A module's
// external names wait for the link.
void ReportUnresolvedSymbols(AsmState& state)
{
    SymbolTable& symbols = state.syntax.symbols;
    const bool moduleBuild = state.link.moduleBuild;
    for (unsigned bucket = 0; bucket < kHashBuckets; ++bucket) {
        for (SymbolRecord* symbol = symbols.BucketHead(bucket); symbol; symbol = symbols.NextInBucket(*symbol)) {
            const bool declared = symbol->Has(kSymbolDeclaredOnly);
            if (declared ? !moduleBuild : symbol->IsUndefined())
                ReportUndefinedSymbol(state, *symbol);
        }
    }
    ReportUnresolvedCalls(state);
}

// Errors here are reported without a statement to end.
template <typename Body> void OutsideStatements(AsmState& state, Body&& body)
{
    RunAtRecoveryPoint(state, body);
}

void FinishAssembly(AsmState& state, const std::filesystem::path& path)
{
    BuildLayerSteps& steps = state.build.steps;
    DiagnosticState& diag = state.diag;
    // After a fatal stop the reason is already reported; the chip may be
    // missing only because the stop came first.
    if (state.chip.chipDefined == 0 && !diag.stopFile) {
        diag.savedPosition.Clear();
        diag.savedContext = 0;
        ReportErrorKeepPos(state, No_Chip);
        MarkFatal(state);
    } else if (diag.postAssembly) {
        OutsideStatements(state, diag.postAssembly);
        RunStep(state, steps.closeProcedures);
    }
    if (diag.caughtIndex != kNoCatch)
        ReportErrorAtPos(state, NO_CATCH, diag.catchPosition);
    const uint32_t statementsRomTop = state.code.romTop;
    // What the build places from here on is no statement's.
    state.code.keepsEmissionOrder = false;
    if (state.code.assemblyOk)
        OutsideStatements(state, [&] { WriteBuildReport(state, path, state.build.resourceDefined); });
    // A module ends where its statements left the ROM top: the speech test
    // and the voices merged behind them for its report are the link's to
    // place, behind the words of every module.
    if (state.link.moduleBuild)
        state.code.romTop = statementsRomTop;
    RunStep(state, steps.closeSegment);
    if (state.code.assemblyOk) {
        OutsideStatements(state, [&] {
            ReportUnresolvedSymbols(state);
            ResolvePublicNames(state);
        });
    }
    if (state.code.assemblyOk && state.link.linkMode && state.link.optimization != 0)
        state.link.optimization = 0;
}

// What the last link gathered goes with every reset.
void ResetLinkState(LinkState& link)
{
    link.linkEnd = 0;
    link.endBefore = ModuleCounters{};
    link.sizes = LinkedSizes{};
    link.ramTop = 0;
    link.scopeTable.clear();
    for (std::vector<ModuleValuePair>& list : link.carriedLists)
        list.clear();
    link.addressReferences.clear();
    link.procedureDeclarations.clear();
    link.procedureDeclarationIndex.clear();
    link.emission = EmissionOrder{};
    link.moduleNumber = 0;
    link.replacements.clear();
    link.wordsPlaced = 0;
    link.patchTime = kLinkEnd;
}

} // namespace

void ResetAssembler(AsmState& state)
{
    // The counters start from 0 but for a later module of an absolute
    // project build, which continues where the module before it ended.
    const ModuleCounters previousEnd = CurrentModuleCounters(state);
    const bool previousPastSize = state.code.sizeExceeded;
    ResetAsmCore(state);
    ResetLinkState(state.link);
    if (state.link.ContinuesPreviousModule()) {
        LoadModuleCounters(state, previousEnd);
        if (state.link.behindFailedModule) {
            state.code.assemblyOk = false;
            state.code.sizeExceeded = previousPastSize;
        }
    }
    state.code.keepsEmissionOrder = state.link.moduleBuild;
    state.code.chipName = std::string(kUndefinedChipName);
    state.fields.deferredPlay.clear();
    StatementState& statements = state.statements;
    statements.handler = HandleStatement;
    statements.orderState = kOrderNone;
    statements.progressLine = 0;
    statements.progressFile.clear();
    statements.currentFolder.clear();
    state.build.publicNames.clear();
    state.build.externNames.clear();
    state.build.report.Discard(); // one left open by a build cut short
    RunStep(state, state.build.steps.reset);
}

bool LinkProject(AsmState& state, const std::filesystem::path& path)
{
    ResetAssembler(state);
    RegisterBaseKeywordTables(state);
    OpenListing(state);
    state.link.scopeTable.push_back(0);

    BuildLayerSteps& steps = state.build.steps;
    if (state.link.linkMode && steps.link)
        steps.link(state, path);
    else
        AssembleFile(state, path);
    RunStep(state, steps.closeProcedures);
    FinishAssembly(state, path);

    const bool ok = state.code.assemblyOk;
    FinishListing(state, state.outputBase, ok && state.build.writeOutputs);
    if (state.build.writeOutputs) {
        if (state.link.moduleBuild) {
            if (ok && state.build.moduleAssembled)
                state.build.moduleAssembled(path);
            if (ok && steps.writeModule)
                steps.writeModule(state, path);
        } else {
            WriteAssemblyOutputs(state, state.build.outputRequest);
        }
    }
    FinishBuildReport(state);
    RunStep(state, steps.releaseBuildTables);
    return state.code.assemblyOk;
}

bool BuildProject(AsmState& state, const std::filesystem::path& path)
{
    BuildState& build = state.build;
    build.passMode = 0;
    build.passBudget = 2;
    // A project build assembles its modules by their own names before it
    // links under the project's: only the project, or a single file, is
    // what was built, or each edited module would drop every breakpoint.
    if (!state.link.moduleBuild) {
        if (!state.lastBuiltPath.empty() && !platform::EqualsNoCase(state.lastBuiltPath.string(), path.string()) &&
            state.host.debugger)
            state.host.debugger->RemoveAllBreakpoints();
        state.lastBuiltPath = path;
    }
    state.outputBase = path;
    build.logStreamPath = std::filesystem::path(path).replace_extension(".LOG");

    for (;;) {
        OpenErrorLog(state, path);
        if (!build.quiet)
            BeginBuildLog(state);
        state.buildResult = LinkProject(state, path);
        // Modes 1 and 2 would ask for a further run; nothing sets them.
        if (build.passMode != 1 && build.passMode != 2)
            break;
        if (build.passBudget-- == 0)
            break;
        build.passMode = build.passMode == 2 ? 3 : 0;
        CloseErrorLog(state, false);
    }
    if (!build.quiet)
        EndBuildLog(state);
    if (!CloseErrorLog(state, true))
        state.buildResult = 0;
    return state.buildResult != 0;
}

bool AssembleSourceFile(AsmState& state, const std::filesystem::path& path,
                        const std::function<void(AsmState&)>& setUp)
{
    state.outputBase = path;
    BeginBuildLog(state);
    ResetAssembler(state);
    RegisterBaseKeywordTables(state);
    if (setUp)
        setUp(state);
    AssembleFile(state, path);
    RunStep(state, state.build.steps.releaseBuildTables);
    EndBuildLog(state);
    return state.code.assemblyOk;
}

} // namespace assembler
