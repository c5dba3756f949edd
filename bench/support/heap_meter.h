// Counts the heap bytes in use and their peak, through a replaced global
// operator new that the loaded libraries use too.
#pragma once

#include <cstddef>

namespace heap_meter {

void ResetPeak();        // the peak becomes what is in use now
size_t PeakAboveStart(); // the peak minus what was in use at ResetPeak

} // namespace heap_meter
