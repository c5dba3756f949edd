/*
 * Matches the start of the CPU type against the supported family; an empty type fails the match
 * and gets its own wording in the refusal.
 */
#include "chip_refusal.h"

#include "platform/no_case.h"

namespace pelcon_sim {

std::string ChipRefusal(std::string_view cpuType)
{
    if (platform::StartsWithNoCase(cpuType, kChipFamily))
        return {};
    const std::string chip = cpuType.empty() ? std::string("a chip without a CPU_TYPE") : std::string(cpuType);
    return "The ICE stand-in runs only the " + std::string(kChipFamily) + " sample chip: a program built for " +
           chip + " is not debugged on it.";
}

} // namespace pelcon_sim
