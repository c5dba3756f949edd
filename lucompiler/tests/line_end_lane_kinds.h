// The line-end lanes the tests hold to the same texts: the vector lanes on
// the machines we build for, the word lanes anywhere else.
#pragma once

#include "output/line_end_count.h"

#include <gtest/gtest.h>

namespace lubrik {

#if defined(__SSE2__)
using LineEndLaneKinds = ::testing::Types<WordLineEndLanes, VectorLineEndLanes>;
#else
using LineEndLaneKinds = ::testing::Types<WordLineEndLanes>;
#endif

} // namespace lubrik
