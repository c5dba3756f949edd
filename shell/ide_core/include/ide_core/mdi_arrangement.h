// Where the window commands put the child windows inside the MDI client
// area: tiled in rows or columns, cascaded, and the minimised ones lined up
// along the bottom edge.
#pragma once

#include <vector>

namespace shell {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

enum class TileDirection {
    Horizontal, // windows one above the other, each as wide as the area
    Vertical,   // windows side by side, each as high as the area
};

// The rectangles of `count` windows filling `area`. Up to three windows share
// the area in one direction; more go into a grid whose rows (horizontal) or
// columns (vertical) split evenly, the last ones taking the remainder.
std::vector<WindowRect> TileRects(int count, const WindowRect& area, TileDirection direction);

// Each window `step` pixels right of and below the one before, sized to
// three quarters of the area; a window that would leave the area starts
// again at the top left.
std::vector<WindowRect> CascadeRects(int count, const WindowRect& area, int step);

// Minimised windows in a row along the bottom edge, left to right, wrapping
// upwards when a row is full.
std::vector<WindowRect> IconRects(int count, const WindowRect& area, int iconWidth, int iconHeight);

} // namespace shell
