/*
 * Switches between segments and records simulation commands. The segment directives go through
 * SwitchSegment, which parks the program counter of the segment being left and resumes the one
 * being entered where it last stood. Code sections are numbered by name, and the number goes with
 * the stretch of code recorded when its segment is closed. A simulation command is stored with its
 * address, and a marker word is emitted there.
 */
#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/segments.h"
#include "assembler/token_scanner.h"
#include "platform/no_case.h"

#include <algorithm>
#include <string>

namespace assembler {

namespace {

inline constexpr size_t kCommandFileNameLimit = 259;

// Leaves the current segment with its counter saved and enters `kind` at its own.
void SwitchSegment(AsmState& state, uint8_t kind)
{
    // The save and CloseSegment work on the segment being left, so they come before segmentKind
    // changes. Saving first also lets a directive that names the current segment resume at the
    // same address.
    SegmentState& segments = state.segments;
    segments.savedPc[state.code.segmentKind % segments.savedPc.size()] = state.code.programCounter;
    CloseSegment(state);
    if (state.diag.stopBuild)
        return;
    state.code.segmentKind = kind;
    state.code.MoveTo(segments.savedPc[kind]);
    // ROM counts as code too, so entering it starts both stretches.
    if (kind == kSegmentRom)
        segments.romStart = state.code.programCounter;
    if (kind == kSegmentCode || kind == kSegmentRom)
        segments.codeStart = state.code.programCounter;
}

// Numbers start at 1, leaving 0 for .CODE without a name. Case is ignored: after Main and Boot,
// MAIN gives 1 again.
uint32_t CodeSectionNumber(SegmentState& segments, const std::string& name)
{
    auto found = std::find_if(segments.codeSections.begin(), segments.codeSections.end(),
                              [&](const std::string& known) { return platform::EqualsNoCase(known, name); });
    // The insertion can invalidate the old position, so found is taken from its result before the
    // subtraction.
    if (found == segments.codeSections.end())
        found = segments.codeSections.insert(found, name);
    return static_cast<uint32_t>(found - segments.codeSections.begin()) + 1;
}

struct SimulationCommandWord {
    const char* word;
    uint32_t code;
    bool takesFile;
};
constexpr SimulationCommandWord kCommands[] = {
    {"RST_RUN", 6, false},     {"ASM_RUN", 5, false},    {"BREAK", 4, false},    {"QUIT_ASM", 7, false},
    {"LOG_CREATE", 11, true}, {"LOG_APPEND", 12, true}, {"LOG_DATE", 13, false},
};
// Must match the code in the BREAK row above.
constexpr uint32_t kBreakCommand = 4;

} // namespace

void CodeSegmentDirective(AsmState& state, SymbolRecord*)
{
    NextToken(state);
    uint32_t section = 0;
    if (IsPunctuation(state.token, '(')) {
        NextToken(state);
        // Copied, because the next NextToken may overwrite the scanner's word.
        const std::string name = state.syntax.scanner.word;
        NextToken(state);
        if (name.empty() || !IsPunctuation(state.token, ')'))
            return ReportFatalText(state, "Need .CODE seg_name !!");
        section = CodeSectionNumber(state.segments, name);
        NextToken(state);
    }
    // The rest of the line is checked before the switch, so a malformed directive does not change
    // the segment.
    if (!state.token.IsEndOfLine())
        return ReportFatalText(state, "Need .CODE seg_name !!");
    SwitchSegment(state, kSegmentCode);
    // Set after SwitchSegment, because closing the old stretch records it under the section number
    // still in force.
    state.segments.codeSection = section;
}

void DataSegmentDirective(AsmState& state, SymbolRecord*)
{
    SwitchSegment(state, kSegmentData);
    NextToken(state);
}

void ConstSegmentDirective(AsmState& state, SymbolRecord*)
{
    SwitchSegment(state, kSegmentConst);
    NextToken(state);
}

void RomSegmentDirective(AsmState& state, SymbolRecord*)
{
    SwitchSegment(state, kSegmentRom);
    NextToken(state);
}

void RamSegmentDirective(AsmState& state, SymbolRecord*)
{
    SwitchSegment(state, kSegmentRam);
    NextToken(state);
}

void SimulationCommandDirective(AsmState& state, SymbolRecord*)
{
    if (!InCodeSegment(state))
        return SegmentOnlyMessage(state, kSegmentCode);
    // A reference, so the second ReadWord replaces the command name with the file name; command
    // points into kCommands and is not affected.
    std::string& word = state.syntax.scanner.word;
    if (!ReadWord(state, kWordPlain))
        return ThrowAsmError(state, Syntax_Error);
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands), [&](const SimulationCommandWord& c) {
        return platform::EqualsNoCase(c.word, word);
    });
    if (command == std::end(kCommands))
        return ThrowAsmError(state, Syntax_Error);
    // The counter is taken before anything is emitted, so the record points at the 0xFFFE word.
    SimulationCommand record{state.code.programCounter, command->code, {}};
    if (command->takesFile) {
        // In file name mode a text macro can stand for the name.
        if (!ReadWord(state, kWordFileName))
            return ThrowAsmError(state, Syntax_Error);
        if (word.size() > kCommandFileNameLimit)
            return ThrowAsmError(state, Buffer_Over);
        record.name = word;
    }
    state.segments.simulationCommands.push_back(std::move(record));
    EmitCodeWord(state, 0xFFFE);
    if (command->code == kBreakCommand)
        EmitCodeWord(state, 0xFFFF);
    NextToken(state);
}

} // namespace assembler
