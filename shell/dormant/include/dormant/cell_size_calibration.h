// The editor cell size learnt from caret moves, as a rich-edit or edit
// view that nothing creates would learn it: each move of d pixels drops
// the candidate sizes that do not divide d; one left over becomes the cell
// size, none left starts that direction again.
#pragma once

#include <optional>
#include <vector>

namespace dormant {

class CellSizeCalibration {
public:
    // The current cell width and height of the editor cell size.
    CellSizeCalibration(int width, int height);

    // A caret position after a key release or a mouse move; positions with
    // x below 1, y not above 0 or a selection are not used.
    void CaretMoved(int x, int y, bool emptySelection);

    bool WidthOpen() const { return width_.open; }
    bool HeightOpen() const { return height_.open; }
    // A size that was learnt and differs from the one given; read once.
    std::optional<int> TakeNewWidth();
    std::optional<int> TakeNewHeight();

private:
    struct Direction {
        int current;
        std::vector<int> all;
        std::vector<int> remaining;
        bool open = true;
        std::optional<int> last;
        std::optional<int> learnt;
    };
    static void Move(Direction& direction, int position);

    Direction width_;
    Direction height_;
};

// Where the margin icon sits in a line: (height - 16) / 2, with sign, plus
// the dialog frame's height.
int CellLineOffset(int cellHeight, int dialogFrameHeight);

} // namespace dormant
