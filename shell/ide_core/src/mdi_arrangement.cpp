/*
 * Computes rectangles for tiled, cascaded and iconic windows within an area, without moving a
 * window itself. Each function returns one rectangle per window in index order, and an empty list
 * when the count is zero or negative.
 */
#include "ide_core/mdi_arrangement.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

// `total` pixels split into `parts` pieces; the last one takes the remainder.
int Piece(int total, int parts, int index, int* offset)
{
    // 100 pixels in three parts give 33, 33 and 34, so rounding leaves no gap at the far edge.
    const int size = total / parts;
    *offset = index * size;
    return index == parts - 1 ? total - *offset : size;
}

} // namespace

std::vector<WindowRect> TileRects(int count, const WindowRect& area, TileDirection direction)
{
    std::vector<WindowRect> rects;
    if (count <= 0)
        return rects;
    // Lines run along the tiling direction: rows for horizontal tiling.
    const int lines = count <= 3 ? count : static_cast<int>(std::ceil(std::sqrt(count)));
    // Rounded up, so that the lines have room for every window: five windows make three lines of
    // up to two, filled 2, 2 and 1.
    const int perLine = (count + lines - 1) / lines;
    const bool rows = direction == TileDirection::Horizontal;
    for (int i = 0; i < count; ++i) {
        const int line = std::min(i / perLine, lines - 1);
        const int inLine = i - line * perLine;
        // The last line holds what is left, and its windows share the full length: with five
        // windows in rows, the fifth spans the whole width.
        const int countInLine = line == lines - 1 ? count - line * perLine : perLine;
        int across = 0;
        int along = 0;
        const int lineSize = Piece(rows ? area.height : area.width, lines, line, &across);
        const int itemSize = Piece(rows ? area.width : area.height, countInLine, inLine, &along);
        if (rows)
            rects.push_back({area.x + along, area.y + across, itemSize, lineSize});
        else
            rects.push_back({area.x + across, area.y + along, lineSize, itemSize});
    }
    return rects;
}

std::vector<WindowRect> CascadeRects(int count, const WindowRect& area, int step)
{
    std::vector<WindowRect> rects;
    const int width = area.width * 3 / 4;
    const int height = area.height * 3 / 4;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        // Starts again at the corner when the next window would cross the right or bottom edge. In
        // a 400 by 400 area with step 30 the windows are 300 wide, so the offsets run 0, 30, 60,
        // 90 and then 0.
        if (offset > 0 && (offset + width > area.width || offset + height > area.height))
            offset = 0;
        rects.push_back({area.x + offset, area.y + offset, width, height});
        offset += step;
    }
    return rects;
}

std::vector<WindowRect> IconRects(int count, const WindowRect& area, int iconWidth, int iconHeight)
{
    std::vector<WindowRect> rects;
    // The inner limit prevents a division by zero, the outer one keeps a column when the area is
    // narrower than an icon.
    const int perRow = std::max(1, area.width / std::max(1, iconWidth));
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // Row 0 lies along the bottom edge and further rows stack upwards.
        rects.push_back({area.x + column * iconWidth, area.y + area.height - (row + 1) * iconHeight, iconWidth,
                         iconHeight});
    }
    return rects;
}

} // namespace shell
