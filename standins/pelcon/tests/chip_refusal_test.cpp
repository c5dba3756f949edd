// The stand-in's ICE runs the programs of the TQ40K family's chip types and
// refuses every other chip by name.
#include "chip_refusal.h"

#include <gtest/gtest.h>

namespace {

TEST(ChipRefusalTest, OnlyTheTq40kFamilyRuns)
{
    const auto refusal = [](const std::string& chip) {
        return "The ICE stand-in runs only the TQ40K sample chip: a program built for " + chip +
               " is not debugged on it.";
    };
    const std::pair<const char*, std::string> cases[] = {
        {"TQ40K", ""},
        {"tq40k12", ""}, // a chip type of the family, in any case
        {"TM380", refusal("TM380")},
        {"TM37", refusal("TM37")},
        {"DEMO16", refusal("DEMO16")},
        {"TQ4", refusal("TQ4")},
        {"", refusal("a chip without a CPU_TYPE")},
    };
    for (const auto& [chip, expected] : cases)
        EXPECT_EQ(pelcon_sim::ChipRefusal(chip), expected) << chip;
}

} // namespace
