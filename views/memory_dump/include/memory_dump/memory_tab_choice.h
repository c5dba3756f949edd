// Which Memory tab shows an address: every tab's data source says where it
// holds it, and the tab shown now is preferred. Qt-free.
#pragma once

#include <cstdint>
#include <vector>

namespace views {

// `answers` per tab: the item index that holds the address, or -1. The
// current tab when it holds it, else the last holding tab before it, else
// the first after it; -1 when no tab does.
int ChooseMemoryTab(const std::vector<std::int32_t>& answers, int current);

} // namespace views
