/*
 * Holds .ASM and Lu positions in maps that answer look-ups both ways. A command line goes in
 * twice, by .ASM line for SourceOfAsmLine and by Lu line for AsmLineOfSource, while inline
 * assembly is kept apart and consulted second. Look-ups that return a line number use 0 for none.
 */
#include "lu_debug_info/lu_debug_tables.h"

#include <algorithm>

namespace debugger {

void LuDebugTables::AddCommandLine(std::uint32_t luLine, std::span<const CommandNode> chain)
{
    // An empty chain stored in lines_ would stop AsmLineOfSource from reaching its inline assembly
    // search for this Lu line.
    if (chain.empty())
        return;
    for (const CommandNode& node : chain)
        commands_.try_emplace(node.asmLine, LuCommandPosition{luLine, node.startColumn, node.endColumn});
    lines_.try_emplace(luLine, chain.begin(), chain.end());
}

void LuDebugTables::AddInlineAsm(std::uint32_t asmLine, std::uint32_t luLine)
{
    inlineAsm_.try_emplace(asmLine, luLine);
}

void LuDebugTables::Clear()
{
    commands_.clear();
    lines_.clear();
    inlineAsm_.clear();
    stepIntoEntries_.clear();
    specialCommands_.clear();
}

bool LuDebugTables::SourceOfAsmLine(std::uint32_t asmLine, LuLineEntry& position) const
{
    if (auto command = commands_.find(asmLine); command != commands_.end()) {
        position = {command->second.luLine, command->second.startColumn, command->second.endColumn, asmLine};
        return true;
    }
    if (auto inline_ = inlineAsm_.find(asmLine); inline_ != inlineAsm_.end()) {
        position.luLine = inline_->second;
        position.asmLine = asmLine;
        return true;
    }
    return false;
}

std::uint32_t LuDebugTables::AsmLineOfSource(std::uint32_t luLine, std::uint32_t column) const
{
    if (auto chain = lines_.find(luLine); chain != lines_.end()) {
        for (const CommandNode& node : chain->second)
            if (node.startColumn <= column && column < node.endColumn)
                return node.asmLine;
        return 0;
    }
    // The map is keyed by .ASM line, so the scan yields the lowest one recorded for this Lu line.
    for (const auto& [asmLine, line] : inlineAsm_)
        if (line == luLine)
            return asmLine;
    return 0;
}

std::uint32_t LuDebugTables::LuLineOfInlineAsm(std::uint32_t asmLine) const
{
    auto found = inlineAsm_.find(asmLine);
    return found == inlineAsm_.end() ? 0 : found->second;
}

bool LuDebugTables::IsStepIntoEntry(std::uint32_t asmLine) const
{
    return std::find(stepIntoEntries_.begin(), stepIntoEntries_.end(), asmLine) != stepIntoEntries_.end();
}

bool LuDebugTables::IsStepTarget(std::uint32_t asmLine) const
{
    return IsStepIntoEntry(asmLine) ||
           std::find(specialCommands_.begin(), specialCommands_.end(), asmLine) != specialCommands_.end();
}

} // namespace debugger
