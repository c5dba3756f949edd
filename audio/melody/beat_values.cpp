#include "melody/beat_values.h"

namespace vawen {
namespace {

// Codes 1 and 3 are never beat codes: the words 0x0001 and 0x0003 mark
// rests and the end of the melody.
constexpr std::array<int, 14> kBeatCodes = {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

} // namespace

std::optional<int> BeatCode(float beats)
{
    for (size_t i = 0; i < kBeatValues.size(); ++i)
        if (beats == static_cast<float>(kBeatValues[i]))
            return kBeatCodes[i];
    return std::nullopt;
}

bool IsBeatValue(double beats)
{
    for (double value : kBeatValues)
        if (beats == value)
            return true;
    return false;
}

} // namespace vawen
