/*
 * Builds the four-button tables for the dialog's two uses, with position in the array serving as
 * the choice number. The download table varies only in wording, while the port table turns a bit
 * mask into enabled and shown states.
 */
#include "dormant/download_target_choices.h"

namespace dormant {

ChoiceButtons DownloadTargetButtons(bool lastBuildSucceeded)
{
    if (lastBuildSucceeded)
        return {{{"DownLoad Internal Code to ICE FLASH", true, true},
                 {"DownLoad Internal Code to ICE RAM", true, true},
                 {"DownLoad External Code to External Memory", true, true},
                 {"Cancel", true, true}}};
    return {{{"DownLoad File to ICE FLASH", true, true},
             {"DownLoad File to ICE RAM", true, true},
             {"DownLoad File to External Memory", true, true},
             {"Cancel", true, true}}};
}

ChoiceButtons ParallelPortButtons(unsigned availablePorts)
{
    // A mask of 5 enables 378h and 3BCh; 278h is still shown, but disabled.
    ChoiceButtons buttons = {{{"378h", true, (availablePorts & 1) != 0},
                              {"278h", true, (availablePorts & 2) != 0},
                              {"3BCh", true, (availablePorts & 4) != 0},
                              {"User Defined", false, false}}};
    if (availablePorts & 8)
        buttons[3] = {"User Defined", true, true};
    return buttons;
}

} // namespace dormant
