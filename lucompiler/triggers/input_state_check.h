// The [INPUT_STATES] records against the trigger limits, the key count and
// the path list; builds the trigger tables that the emitters read.
#pragma once

namespace lubrik {

// 1 when the section is sound and the tables were built, 0 after an error.
int CheckInputStates();

} // namespace lubrik
