// The command pass: labels, the input-state check, the encoding of every
// command through the family's chain of encoders, and the checks of the
// output states and the paths.
#include "checks/command_blocks.h"
#include "checks/command_groups.h"
#include "checks/init_path_check.h"
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "records/code_memo.h"
#include "triggers/input_state_check.h"
#include "tm3x/tm3x_generator.h"

#include <algorithm>
#include <bit>

namespace lubrik {
namespace {

// Kinds that make sound or start a path: no output state may hold them.
bool IsSoundKind(int kind)
{
    switch (kind) {
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 25:
    case 26:
    case 27:
    case 29:
        return true;
    default:
        return false;
    }
}

bool IsStopKind(int kind)
{
    return kind == 11 || kind == 14;
}

} // namespace

void Tm3xGenerator::CheckCommands()
{
    CompileContext& context = Context();
    CollectLocateLabels();
    context.model.maxScanKeys =
        traits.mixedKeys && context.mixedKeyMode == 1 ? traits.mixedScanKeyLimit : traits.scanKeyLimit;
    CheckInputStates();
    EncodeAllCommands();
    CheckOutputStates();
    if (traits.ownPathCheck)
        CheckPaths();
    else
        CheckInitPath();
    // The two-pin model plays no melody.
    if (context.model.ioPinCount == 2)
        for (const CVoiceFile& voice : *voiceFiles)
            if (voice.name.find(".MLD") != std::string::npos)
                ReportError(voice.line, "TM35004 not support " + voice.name + " file");
}

void Tm3xGenerator::CollectLocateLabels()
{
    for (const CCompiler::LocateDeclaration& declaration : compiler->LocateDeclarations()) {
        if (FindLabel(declaration.name) != 0)
            ReportError(declaration.line, "The label name " + std::string(declaration.name) + " is re-declared.");
        else
            labels->emplace_back(std::string(declaration.name), 0, 0, 1);
    }
}

void Tm3xGenerator::EncodeAllCommands()
{
    CommandState& state = Context().command;
    const int count = static_cast<int>(commands->size());
    CommandBlocks blocks(*compiler, count);
    CodeMemo memo;
    compiler->StartApproach();
    const auto enter = [&](int i) {
        compiler->ApproachCommand(i);
        state.inOutputStates = blocks.InOutputState(i);
    };
    const auto blockEnd = [&](int i) { return blocks.BlockEnd(i); };
    // The memo keeps only groups of one command.
    const auto ownGroup = [&](std::string_view text) { return memo.Find(text) != 0; };
    const auto encode = [&](int i, int line, std::string_view group) {
        EncodeRemembering(
            memo, *commands, i, group, [&](std::string& code) { return EncodeCommand(line, group, code); },
            [&](std::string_view code) { return CodeFollowsFromText(code); },
            [&] { return compiler->GetErrorCount(); });
    };
    const auto unbalanced = [&](int line, bool braceOpen) {
        ReportError(line, braceOpen ? "error LU0061: syntax error - mismatched '{''}' pair."
                                    : "error LU0060: syntax error - mismatched '['']' pair.");
    };
    WalkCommandGroups(*commands, CommandGroupWalk{enter, blockEnd, ownGroup, encode, unbalanced});
    state.inOutputStates = false;
}

int Tm3xGenerator::EncodeCommand(int line, std::string_view text, std::string& code)
{
    const int errorsBefore = errorCount;
    for (uint64_t offered = chain.Offered(text); offered != 0; offered &= offered - 1) {
        const ChainLink& link = chain.Link(std::countr_zero(offered));
        const int length = link.own ? (this->*link.own)(line, text, code) : link.shared(line, text, code);
        if (length != 0)
            return length;
    }
    // An encoder of the family that took the text as its own said why.
    if (errorCount == errorsBefore)
        ReportError(line, "error LU0141: invalid command \"" + std::string(text) + "\".");
    return 0;
}

// Outside output states, the encoders of these kinds, and every encoder
// before them in the chain, answer from the text and lists that the pass
// does not change: input-state names, variable logic, delays, the stops and
// END and TAIL, voice plays with and without an option, settings, LOCATE_,
// path names and label jumps, port outputs and port reads, [ASM] calls and
// output-state names. A background state ({state}O) marks the state used
// and numbers its event once, both found again by a second translation.
// Repeats add records: never handed on.
bool Tm3xGenerator::CodeFollowsFromText(std::string_view code) const
{
    if (Context().command.inOutputStates)
        return false;
    switch (Kind(code)) {
    case 1:
    case 3:
    case 6:
    case 7:
    case 9:
    case 11:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
    case 25:
    case 28:
    case 29:
    case 30:
    case 31:
        return true;
    default:
        return false;
    }
}

void Tm3xGenerator::CheckOutputStates()
{
    CommandState& state = Context().command;
    state.inOutputStates = true;
    for (const COutputState& output : *outputStates) {
        if (output.first > output.last) {
            ReportError(output.line,
                        "error LU0064: syntax error - expected command in the label \"" + output.name + "\".");
            continue;
        }
        for (int i = output.first; i <= output.last && i <= static_cast<int>(commands->size()); ++i) {
            if (IsSoundKind(Kind((*commands)[i - 1].code))) {
                ReportError(output.line, "error LU0065: syntax error - sound command is unsupported in "
                                         "[output_states] section.");
                break;
            }
        }
    }
    state.inOutputStates = false;
}

void Tm3xGenerator::CheckPaths()
{
    if (FindPath("INIT") == 0) {
        ReportError(0, "error LU0122: error - expected init label name.");
        return;
    }
    const bool smallModel = Context().model.ioPinCount < 5;
    for (const CPath& path : *paths) {
        if (path.first > path.last) {
            ReportError(path.line, "error LU0123: syntax error - expected commands in the path \"" + path.name + "\".");
            continue;
        }
        if (!(path.flags & CPath::kBackground))
            continue;
        // The small models have no background scan at all.
        if (smallModel) {
            ReportError(path.line, "It is not allowed to use background path.");
            return;
        }
        for (int i = path.first; i <= path.last && i <= static_cast<int>(commands->size()); ++i) {
            if (IsStopKind(Kind((*commands)[i - 1].code))) {
                ReportError(path.line, "It is not allowed to set any stop command.");
                break;
            }
        }
    }
}

} // namespace lubrik
