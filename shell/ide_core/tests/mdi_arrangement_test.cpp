/*
 * Checks the rectangles computed for tiled, cascaded and iconised child windows. Small layouts are
 * compared with exact numbers, while larger tilings are tested by their properties: the right
 * count, inside the area, no overlap and no gap.
 */
#include "ide_core/mdi_arrangement.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The origin is not zero, so a result that forgets the offset of the area fails.
const WindowRect kArea{10, 20, 600, 400};

TEST(MdiArrangementTest, TwoWindowsTileInRowsOrColumns)
{
    // Horizontal stacks the windows: 400 / 2 = 200 high, the second at y = 20 + 200 = 220.
    // Vertical puts them side by side, the second at x = 10 + 300 = 310.
    EXPECT_EQ(TileRects(2, kArea, TileDirection::Horizontal),
              (std::vector<WindowRect>{{10, 20, 600, 200}, {10, 220, 600, 200}}));
    EXPECT_EQ(TileRects(2, kArea, TileDirection::Vertical),
              (std::vector<WindowRect>{{10, 20, 300, 400}, {310, 20, 300, 400}}));
    EXPECT_EQ(TileRects(1, kArea, TileDirection::Vertical), (std::vector<WindowRect>{kArea}));
    EXPECT_TRUE(TileRects(0, kArea, TileDirection::Vertical).empty());
}

TEST(MdiArrangementTest, ManyWindowsFillTheAreaWithoutOverlap)
{
    for (TileDirection direction : {TileDirection::Horizontal, TileDirection::Vertical}) {
        // Counts such as 7 divide neither 600 nor 400, so the remaining pixels must go to some
        // window.
        for (int count = 1; count <= 11; ++count) {
            SCOPED_TRACE(count);
            const std::vector<WindowRect> rects = TileRects(count, kArea, direction);
            ASSERT_EQ(static_cast<int>(rects.size()), count);
            long covered = 0;
            for (size_t i = 0; i < rects.size(); ++i) {
                const WindowRect& r = rects[i];
                EXPECT_GE(r.x, kArea.x);
                EXPECT_GE(r.y, kArea.y);
                EXPECT_LE(r.x + r.width, kArea.x + kArea.width);
                EXPECT_LE(r.y + r.height, kArea.y + kArea.height);
                covered += static_cast<long>(r.width) * r.height;
                for (size_t j = 0; j < i; ++j) {
                    const WindowRect& o = rects[j];
                    // Sharing an edge is not an overlap, hence <= and not <.
                    const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                                       o.y + o.height <= r.y;
                    EXPECT_TRUE(apart) << i << " overlaps " << j;
                }
            }
            // Rectangles that stay inside and do not overlap can add up to 600 * 400 = 240000 only
            // if they leave no gap.
            EXPECT_EQ(covered, static_cast<long>(kArea.width) * kArea.height);
        }
    }
}

TEST(MdiArrangementTest, CascadeStepsAndStartsAgainAtTheEdge)
{
    // The windows are three quarters of the area. The third ends at 80 + 300 = 380; the fourth
    // would end at 420, beyond 400, so it starts again at the origin.
    const std::vector<WindowRect> rects = CascadeRects(5, WindowRect{0, 0, 400, 400}, 40);
    EXPECT_EQ(rects[0], (WindowRect{0, 0, 300, 300}));
    EXPECT_EQ(rects[1], (WindowRect{40, 40, 300, 300}));
    EXPECT_EQ(rects[2], (WindowRect{80, 80, 300, 300}));
    EXPECT_EQ(rects[3], (WindowRect{0, 0, 300, 300}));
}

TEST(MdiArrangementTest, IconsLineUpAlongTheBottom)
{
    // 250 / 100 leaves room for two icons in a row. The first row is at 300 - 30 = 270 and the
    // next one above it.
    EXPECT_EQ(IconRects(4, WindowRect{0, 0, 250, 300}, 100, 30),
              (std::vector<WindowRect>{{0, 270, 100, 30}, {100, 270, 100, 30}, {0, 240, 100, 30}, {100, 240, 100, 30}}));
}

} // namespace
} // namespace shell
