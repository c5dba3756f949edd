/*
 * Checks the error view's plain arithmetic and text without a window: how a message becomes a
 * line, how large the scroll area is, and which message lies under a point.
 */
#include "dormant/error_view_layout.h"

#include <gtest/gtest.h>

namespace dormant {
namespace {

TEST(ErrorViewLayout, MessagesWithALineNameFileAndLine)
{
    const shell::CBuildMessage located("demo.asm", 12, "error A0012: syntax error.", shell::kMessageError);
    const shell::CBuildMessage plain("", 0, "Build finished", shell::kMessagePlain);
    EXPECT_EQ(ErrorViewLineText(located, false), "demo.asm Line 12, error A0012: syntax error.");
    EXPECT_EQ(ErrorViewLineText(plain, false), "Build finished");
    EXPECT_EQ(ErrorViewLineText(located, true), "error A0012: syntax error.");
}

TEST(ErrorViewLayout, ExtentAndLinesUnderAPoint)
{
    // Three messages of height 16 give 48; the other case falls back to 100 by 100.
    EXPECT_EQ(ErrorViewScrollExtent(true, 7, 16, 3).width, 1600);
    EXPECT_EQ(ErrorViewScrollExtent(true, 7, 16, 3).height, 48);
    EXPECT_EQ(ErrorViewScrollExtent(false, 7, 16, 3).width, 100);
    EXPECT_EQ(ErrorViewScrollExtent(false, 7, 16, 3).height, 100);
    // Messages count from 1: scroll 0 with y 15 is still message 1, and scroll 16 with y 0 is
    // message 2. Offset 48 lies past the third and -1 above the first, so both give 0.
    struct Case {
        int scroll, y, expected;
    } cases[] = {{0, 0, 1}, {0, 15, 1}, {0, 16, 2}, {16, 0, 2}, {0, 47, 3}, {0, 48, 0}, {0, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ErrorViewMessageAt(c.scroll, c.y, 16, 3), c.expected) << c.scroll << " " << c.y;
}

} // namespace
} // namespace dormant
