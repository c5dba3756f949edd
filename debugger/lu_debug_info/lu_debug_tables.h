// The position tables of a Lu build's .DBG: which script command an .ASM
// line belongs to and back, inline assembly, and the lines a step may enter.
// Lines and columns count from 1, as the .DBG writes them.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace debugger {

// The answer of a look-up by .ASM line.
struct LuLineEntry {
    std::uint32_t luLine = 0;
    std::uint32_t startColumn = 0;
    std::uint32_t endColumn = 0;
    std::uint32_t asmLine = 0;
};

// One command of a script line: its columns [start, end) and first .ASM line.
struct CommandNode {
    std::uint32_t startColumn = 0;
    std::uint32_t endColumn = 0;
    std::uint32_t asmLine = 0;
};

struct LuCommandPosition {
    std::uint32_t luLine = 0;
    std::uint32_t startColumn = 0;
    std::uint32_t endColumn = 0;
};

class LuDebugTables {
public:
    // The commands of one [Command] line. The first entry for an .ASM line
    // and the first chain for a Lu line stay.
    void AddCommandLine(std::uint32_t luLine, std::span<const CommandNode> chain);
    void AddInlineAsm(std::uint32_t asmLine, std::uint32_t luLine);
    void AddStepIntoEntry(std::uint32_t asmLine) { stepIntoEntries_.push_back(asmLine); }
    void AddSpecialCommand(std::uint32_t asmLine) { specialCommands_.push_back(asmLine); }
    void Clear();

    // Found in the command map: every field is written. Found only as inline
    // assembly: the Lu line and .ASM line are written, the columns left alone.
    bool SourceOfAsmLine(std::uint32_t asmLine, LuLineEntry& position) const;
    // The .ASM line of the command at (line, column), 0 when there is none.
    std::uint32_t AsmLineOfSource(std::uint32_t luLine, std::uint32_t column) const;
    std::uint32_t LuLineOfInlineAsm(std::uint32_t asmLine) const;
    bool IsStepIntoEntry(std::uint32_t asmLine) const;
    bool IsStepTarget(std::uint32_t asmLine) const;

    const std::map<std::uint32_t, LuCommandPosition>& Commands() const { return commands_; }
    const std::map<std::uint32_t, std::vector<CommandNode>>& LineChains() const { return lines_; }
    const std::map<std::uint32_t, std::uint32_t>& InlineAsmLines() const { return inlineAsm_; }
    const std::vector<std::uint32_t>& StepIntoEntries() const { return stepIntoEntries_; }
    const std::vector<std::uint32_t>& SpecialCommands() const { return specialCommands_; }

private:
    std::map<std::uint32_t, LuCommandPosition> commands_;        // by .ASM line
    std::map<std::uint32_t, std::vector<CommandNode>> lines_;    // by Lu line
    std::map<std::uint32_t, std::uint32_t> inlineAsm_;           // .ASM line → Lu line
    std::vector<std::uint32_t> stepIntoEntries_;                 // file order
    std::vector<std::uint32_t> specialCommands_;                 // file order
};

} // namespace debugger
