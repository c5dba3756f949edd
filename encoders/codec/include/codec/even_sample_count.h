// The DPCM encoders code an even number of samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace codec {

// When the count is odd, removes the inner sample whose removal disturbs the
// wave least (the smallest mean of its two squared neighbour differences, the
// first of equals); a single sample is removed.
void MakeSampleCountEven(std::vector<int16_t>& samples);

} // namespace codec
