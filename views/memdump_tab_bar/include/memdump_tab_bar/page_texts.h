// The texts of the tab bar's pages that are not cells: the register groups
// of a layout string, the tone page's plot, the sample dump of a text page
// and a grid's run statistics. Qt-free.
#pragma once

#include "memdump_tab_bar/tab_bar_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace views {

// One group a line; names separated by commas and trimmed; empty lines and names dropped.
std::vector<std::vector<std::string>> ParseRegisterGroups(std::string_view layout);
// 0.01 s of a 697 Hz and a 1209 Hz tone, one sample each 1.6e-5 s, and
// their sum with the second weighted 1.6.
std::vector<ToneSample> ToneSamples();
// 16 lines " %04X : %02X ... - %02X ..." of 16 bytes each, read through
// the accessor (zeros without one).
std::string SampleDump(const PageAccessor& accessor);
// " mS:", " Cyc/Sec:" and, while the trace count is at most 0x1000, " Trace:".
std::vector<std::string> RunStatisticsLines(const RunStatistics& figures);

} // namespace views
