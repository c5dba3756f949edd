/*
 * Looks up a colour pair in a fixed table by its class, an even number from 0 to 24.
 */
#include "editor/colour_classes.h"

#include <array>
#include <cstddef>

namespace editor {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kNavy = 0x000080;

constexpr std::array<ColourPair, 13> kPairs{{
    {kWhite, kBlack},    // 0
    {kWhite, 0x008000},  // 2
    {kBlack, kWhite},    // 4
    {kWhite, 0x808080},  // 6
    {kWhite, 0xFF0000},  // 8
    {kWhite, 0xC08000},  // 10
    {kWhite, 0x0000FF},  // 12
    {kWhite, 0x00FF00},  // 14
    {0x80FFFF, kBlack},  // 16
    {kNavy, kWhite},     // 18
    {kNavy, 0x808080},   // 20
    {kWhite, 0x00FF00},  // 22
    {kWhite, 0xF020E0},  // 24
}};

} // namespace

ColourPair ColoursOf(int colourClass)
{
    // Half the class is the index, so class 10 reads entry 5. Negative, odd and larger classes get
    // entry 0, which keeps the index inside the table.
    if (colourClass < 0 || colourClass % 2 != 0 || colourClass / 2 >= static_cast<int>(kPairs.size()))
        return kPairs[0];
    return kPairs[static_cast<size_t>(colourClass / 2)];
}

} // namespace editor
