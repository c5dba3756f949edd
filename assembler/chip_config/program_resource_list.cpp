/*
 * Keeps the program's resource files in the order they are added and finds them by name or by
 * 1-based number. Adding goes through the name search, so a name is held once, whatever its case.
 */
#include "assembler/chip_config.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "platform/no_case.h"

namespace assembler {

std::optional<size_t> FindResourceByName(const AsmState& state, std::string_view name)
{
    const std::vector<ProgramResource>& resources = state.chip.resources;
    for (size_t i = 0; i < resources.size(); ++i)
        if (platform::EqualsNoCase(resources[i].name, name))
            return i;
    return std::nullopt;
}

std::optional<size_t> FindResourceByNumber(const AsmState& state, long long number)
{
    // 0 has to be refused here, since number - 1 would turn into the largest size_t.
    if (number < 1 || static_cast<unsigned long long>(number) > state.chip.resources.size())
        return std::nullopt;
    return static_cast<size_t>(number - 1);
}

bool AddProgramResource(AsmState& state, std::string_view name, uint32_t position)
{
    if (platform::EqualsNoCase(name, "Program"))
        return true;
    if (FindResourceByName(state, name))
        ReportError(state, Resource_Redef);
    else
        state.chip.resources.push_back(ProgramResource{std::string(name), position, std::nullopt});
    return false;
}

} // namespace assembler
