/*
 * Checks which buttons are offered for a download target after the last build, and for a parallel
 * port by its bits. A helper turns a button list into its texts in order, so one comparison covers
 * wording, order, visibility and enabling.
 */
#include "dormant/download_target_choices.h"

#include <gtest/gtest.h>

namespace dormant {
namespace {

// A hidden button is always left out; a disabled one is left out only when enabledOnly is set.
std::vector<std::string> Shown(const ChoiceButtons& buttons, bool enabledOnly)
{
    std::vector<std::string> texts;
    for (const ChoiceButton& button : buttons)
        if (button.shown && (!enabledOnly || button.enabled))
            texts.push_back(button.text);
    return texts;
}

TEST(DownloadTargetChoices, TargetsFollowTheLastBuild)
{
    EXPECT_EQ(Shown(DownloadTargetButtons(true), true),
              (std::vector<std::string>{"DownLoad Internal Code to ICE FLASH", "DownLoad Internal Code to ICE RAM",
                                        "DownLoad External Code to External Memory", "Cancel"}));
    EXPECT_EQ(Shown(DownloadTargetButtons(false), true),
              (std::vector<std::string>{"DownLoad File to ICE FLASH", "DownLoad File to ICE RAM",
                                        "DownLoad File to External Memory", "Cancel"}));
}

TEST(DownloadTargetChoices, PortsFollowTheirBits)
{
    // Bits 1, 2 and 4 enable 378h, 278h and 3BCh, which are shown regardless. Bit 8 both shows and
    // enables "User Defined".
    struct Case {
        unsigned bits;
        std::vector<std::string> shown, enabled;
    } cases[] = {
        {0, {"378h", "278h", "3BCh"}, {}},
        {1 | 4, {"378h", "278h", "3BCh"}, {"378h", "3BCh"}},
        {2 | 8, {"378h", "278h", "3BCh", "User Defined"}, {"278h", "User Defined"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(ParallelPortButtons(c.bits), false), c.shown) << c.bits;
        EXPECT_EQ(Shown(ParallelPortButtons(c.bits), true), c.enabled) << c.bits;
    }
}

} // namespace
} // namespace dormant
