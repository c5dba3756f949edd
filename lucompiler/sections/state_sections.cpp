// [INPUT_STATES], [OUTPUT_STATES], [MACROS] and [WAVEMARK]: named blocks of
// triggers or commands.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "sections/definition_line.h"

namespace lubrik {
namespace {

// In these sections a command's column does not count the line's indentation.
constexpr int kStateColumnBase = 1;

} // namespace

// A state owns a range of triggers_, counted from 1 with both ends included. With 3 triggers in
// the list, a line that brings 2 gets first 4 and last 5; a line that brings none gets first 4 and
// last 3, an empty range that continuation lines can extend.
void CCompiler::ParseInputStateLine(std::string_view token, int line, LineTokenizer& rest)
{
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    auto appendTriggers = [&] {
        for (const DefinitionItem& item : definition.items)
            triggers_.emplace_back(std::string(item.text), line, 0, 1);
    };
    // A continuation only moves the end of the newest state. This works because its triggers are
    // the last ones in the list.
    if (definition.continuation) {
        appendTriggers();
        if (!inputStates_.empty())
            inputStates_.back().last = static_cast<int>(triggers_.size());
        return;
    }
    if (!definition.hasColon) {
        ReportError(line, "error LU0026: Expect label name in [input_states] section.");
        return;
    }
    // Must be read before the triggers are appended, or the range would start after them.
    int first = static_cast<int>(triggers_.size()) + 1;
    appendTriggers();
    // The triggers are already in the list when a repeat is refused, and blockOpen_ keeps its
    // value. Lines that continue the refused state inside an open block thus extend the state
    // before it.
    if (inputStateIndex_.Find(inputStates_, definition.name)) {
        ReportError(line, "error LU0027: Redefinition of \"" + definition.name + "\"in [Input_states] section.");
        return;
    }
    inputStates_.emplace_back(definition.name, line, first, static_cast<int>(triggers_.size()));
    blockOpen_ = true;
}

// Works as ParseInputStateLine does, but its ranges point into commands_, which paths, macro
// states and wave marks fill too. Ranges stay contiguous because TakeLine closes the open block at
// each section header.
void CCompiler::ParseOutputStateLine(std::string_view token, int line, LineTokenizer& rest)
{
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    if (definition.continuation) {
        AppendCommands(commands_, definition.items, line, kStateColumnBase, linesAdopted_);
        if (!outputStates_.empty())
            outputStates_.back().last = static_cast<int>(commands_.size());
        return;
    }
    if (!definition.hasColon) {
        ReportError(line, "error LU0028: Expect label name in [output_states] section.");
        return;
    }
    int first = static_cast<int>(commands_.size()) + 1;
    AppendCommands(commands_, definition.items, line, kStateColumnBase, linesAdopted_);
    std::string name = definition.name;
    int background = 0;
    // A name in braces marks a background state and is stored without them, so the braced and the
    // plain form of one name count as a repeat. If BracedName refuses it, the error is reported
    // but the state is still made under the name as written, which gives its continuation lines an
    // owner.
    if (!name.empty() && name.front() == '{') {
        if (auto inner = BracedName(name, 'O')) {
            name = *inner;
            background = 1;
        } else {
            ReportError(line, "error LU0029:Invalid label name \"" + name + "\" in [output_states] section.");
        }
    }
    if (outputStateIndex_.Find(outputStates_, name)) {
        ReportError(line, "error LU0030: Redefinition of \"" + name + "\" in [output_states] section.");
        return;
    }
    outputStates_.emplace_back(name, line, first, static_cast<int>(commands_.size()), background, 0);
    blockOpen_ = true;
}

// The same steps as for output states, except that a braced name is only reported: the state is
// still recorded, braces included.
void CCompiler::ParseMacroStateLine(std::string_view token, int line, LineTokenizer& rest)
{
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    if (definition.continuation) {
        AppendCommands(commands_, definition.items, line, kStateColumnBase, linesAdopted_);
        if (!macroStates_.empty())
            macroStates_.back().last = static_cast<int>(commands_.size());
        return;
    }
    if (!definition.hasColon) {
        ReportError(line, "error LU0163: Expect macros state label.");
        return;
    }
    int first = static_cast<int>(commands_.size()) + 1;
    AppendCommands(commands_, definition.items, line, kStateColumnBase, linesAdopted_);
    // Macro states have no background form.
    if (!definition.name.empty() && definition.name.front() == '{')
        ReportError(line, "error LU0164: Invalid macros state name \"" + definition.name + "\".");
    if (macroStateIndex_.Find(macroStates_, definition.name)) {
        ReportError(line, "error LU0165: Redefinition of macros state \"" + definition.name + "\".");
        return;
    }
    macroStates_.emplace_back(definition.name, line, first, static_cast<int>(commands_.size()), 0, 0);
    blockOpen_ = true;
}

// Beyond the shared steps, the label must carry a number, and that number, not the spelling,
// decides what a repeat is.
void CCompiler::ParseWaveMarkLine(std::string_view token, int line, LineTokenizer& rest)
{
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    if (definition.continuation) {
        AppendCommands(commands_, definition.items, line, kStateColumnBase, linesAdopted_);
        if (!waveMarks_.empty())
            waveMarks_.back().last = static_cast<int>(commands_.size());
        return;
    }
    if (!definition.hasColon) {
        ReportError(line, "error LU0031: Expected a label name.");
        return;
    }
    int first = static_cast<int>(commands_.size()) + 1;
    AppendCommands(commands_, definition.items, line, kStateColumnBase, linesAdopted_);
    std::string name = definition.name;
    if (!name.empty() && name.front() == '{') {
        if (auto inner = BracedName(name, 'O'))
            name = *inner;
        else
            ReportError(line, "error LU0032: Invalid label name \"" + name + "\".");
    }
    // The length test comes first, so that name[1] is there to be read.
    if (name.size() < 2 || name[0] != 'E' || name[1] < '0' || name[1] > '9') {
        ReportError(line, "error LU0032: Invalid label name \"" + name + "\".");
        return;
    }
    // "E12" gives 1, then 12. The mark < 100 test ends the loop before a long number can overflow:
    // "E99999" stops at 999, which the range check refuses.
    int mark = 0;
    for (size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && mark < 100; ++i)
        mark = mark * 10 + (name[i] - '0');
    // One bit for each mark, kept in the compile context: mark 5 is 0x20. "E5" and "E05" set the
    // same bit, so the second is refused. Marks up to 15 fit the 16 bits.
    uint16_t& used = Context().waveMarkUsed;
    if (mark < 1 || mark > 15 || (used & (1u << mark))) {
        ReportError(line, "error LU0035: Invalid label name in [wavemark] section: expected range (e0-e15).");
        return;
    }
    // Set only once the label has been accepted, so a refused one does not use up its number.
    used = static_cast<uint16_t>(used | (1u << mark));
    waveMarks_.emplace_back(name, line, first, static_cast<int>(commands_.size()));
    blockOpen_ = true;
}

} // namespace lubrik
