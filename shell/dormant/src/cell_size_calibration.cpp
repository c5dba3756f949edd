/*
 * Learns a cell size by elimination, separately for width and height. CaretMoved feeds each
 * coordinate to Move, which strikes out candidates that do not divide the distance from the
 * previous position. Once a direction has settled it ignores further moves, and a size that
 * differs from the starting one waits until it is taken.
 */
#include "dormant/cell_size_calibration.h"

#include <algorithm>
#include <utility>

namespace dormant {
namespace {

std::vector<int> WidthCandidates(int w)
{
    // Smaller sizes are offered only while they stay at 5 or more: a width of 8 gives 6 to 10, a
    // width of 6 gives 5 to 8.
    std::vector<int> candidates;
    if (w > 6)
        candidates.push_back(w - 2);
    if (w > 5)
        candidates.push_back(w - 1);
    for (int c : {w, w + 1, w + 2})
        candidates.push_back(c);
    return candidates;
}

std::vector<int> HeightCandidates(int h)
{
    std::vector<int> candidates;
    for (int c = h - 2; c <= h + 6; ++c)
        candidates.push_back(c);
    return candidates;
}

} // namespace

CellSizeCalibration::CellSizeCalibration(int width, int height)
{
    width_.current = width;
    width_.all = width_.remaining = WidthCandidates(width);
    height_.current = height;
    height_.all = height_.remaining = HeightCandidates(height);
}

void CellSizeCalibration::Move(Direction& direction, int position)
{
    if (!direction.open)
        return;
    // The first position only sets the reference, as a distance needs two.
    if (!direction.last) {
        direction.last = position;
        return;
    }
    const int moved = position > *direction.last ? position - *direction.last : *direction.last - position;
    direction.last = position;
    if (moved == 0)
        return;
    // From width 8, a move of 24 leaves 6 and 8, and a move of 16 then leaves 8 alone. The test
    // for zero or less comes first because a small height yields such candidates, and a remainder
    // by zero is undefined.
    std::erase_if(direction.remaining, [moved](int candidate) { return candidate <= 0 || moved % candidate != 0; });
    if (direction.remaining.size() == 1) {
        direction.open = false;
        if (direction.remaining.front() != direction.current)
            direction.learnt = direction.remaining.front();
    } else if (direction.remaining.empty()) {
        direction.remaining = direction.all;
    }
}

void CellSizeCalibration::CaretMoved(int x, int y, bool emptySelection)
{
    if (x < 1 || y <= 0 || !emptySelection)
        return;
    Move(width_, x);
    Move(height_, y);
}

std::optional<int> CellSizeCalibration::TakeNewWidth()
{
    return std::exchange(width_.learnt, std::nullopt);
}

std::optional<int> CellSizeCalibration::TakeNewHeight()
{
    return std::exchange(height_.learnt, std::nullopt);
}

int CellLineOffset(int cellHeight, int dialogFrameHeight)
{
    return (cellHeight - 16) / 2 + dialogFrameHeight;
}

} // namespace dormant
