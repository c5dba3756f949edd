// The buttons of the download-target dialog (dialog 241) for its two
// uses: where to download a build, or which parallel port to use. Nothing
// in the program opens it.
#pragma once

#include <array>
#include <string>

namespace dormant {

inline constexpr int kFirstChoiceButton = 1462; // the four choices are 1462-1465; Cancel is 1466

struct ChoiceButton {
    std::string text;
    bool shown = false;
    bool enabled = false;
};

using ChoiceButtons = std::array<ChoiceButton, 4>;

// Mode 0: the three download targets, worded for the last build's result,
// and "Cancel".
ChoiceButtons DownloadTargetButtons(bool lastBuildSucceeded);

// Mode 1: "378h", "278h", "3BCh" (enabled by bits 1, 2 and 4) and, with
// bit 8, "User Defined".
ChoiceButtons ParallelPortButtons(unsigned availablePorts);

} // namespace dormant
