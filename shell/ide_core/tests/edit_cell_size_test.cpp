/*
 * Checks how the size of an editor cell is computed from font metrics and a frame height, and when
 * sizes stored in the IDE state file replace the computed ones. A stored size counts only if it is
 * plausible, so the tables sit on both sides of the limits. The second test goes through the
 * process-wide current size, saving it and loading it back.
 */
#include "ide_core/edit_cell_size.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(EditCellSizeTest, ComputedCellAndTheStoredCorrections)
{
    struct Case {
        FontCellMetrics font;
        const char* stored; // the [INI] lines of the IDE state file
        EditCellSize cell;  // with a frame height of 3
    };
    // EDIT_X is held against the computed width 8: 10 is taken, 5 is 3 away and ignored. For
    // EDIT_Y with a computed height of 20, 15 and 34 are taken while 14 and 35 are not. The third
    // value stays 5 even when a stored height is taken.
    const Case cases[] = {
        {{7, 16, 0}, "", {8, 15, 3}},
        {{9, 20, 2}, "", {12, 22, 5}},          // width above 9 gets 2 more
        {{7, 16, 0}, "EDIT_X=30\r\n", {8, 15, 3}},  // 22 pixels apart: ignored
        {{7, 16, 0}, "EDIT_X=10\r\n", {10, 15, 3}}, // within 2: taken
        {{7, 16, 0}, "EDIT_X=5\r\n", {8, 15, 3}},
        {{7, 20, 0}, "EDIT_Y=35\r\n", {8, 20, 5}},
        {{7, 20, 0}, "EDIT_Y=15\r\n", {8, 15, 5}},
        {{7, 20, 0}, "EDIT_Y=34\r\n", {8, 34, 5}},
        {{7, 20, 0}, "EDIT_Y=14\r\n", {8, 20, 5}},
        // A small font puts the margin icon slightly above the cell, not far away.
        {{6, 12, 0}, "", {7, 11, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::TemporaryFolder folder;
        folder.Write("VARLO40K.IN2", std::string("[INI]\r\n") + c.stored);
        EXPECT_EQ(LoadEditCellSize(c.font, platform::IniFile(folder / "VARLO40K.IN2"), 3), c.cell);
    }
}

TEST(EditCellSizeTest, SavedSizesAreReadAtTheNextStartAndOnlyTheFlaggedOnesAreWritten)
{
    struct Case {
        bool width, height;
        const char* expected; // the file afterwards
    };
    const Case cases[] = {
        {true, false, "[INI]\r\nOTHER=1\r\nEDIT_X=9\r\n"},
        {false, true, "[INI]\r\nOTHER=1\r\nEDIT_Y=18\r\n"},
        {true, true, "[INI]\r\nOTHER=1\r\nEDIT_X=9\r\nEDIT_Y=18\r\n"},
        {false, false, "[INI]\r\nOTHER=1\r\n"},
    };
    // The current size outlives the test, so it is put back at the end.
    const EditCellSize previous = CurrentEditCellSize();
    SetCurrentEditCellSize({9, 18, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::TemporaryFolder folder;
        folder.Write("VARLO40K.IN2", "[INI]\r\nOTHER=1\r\n");
        platform::IniFile ideState(folder / "VARLO40K.IN2");
        SaveEditCellSize(c.width, c.height, ideState);
        EXPECT_EQ(folder.Read("VARLO40K.IN2"), c.expected);
        const EditCellSize loaded = LoadEditCellSize({7, 16, 0}, ideState, 3);
        // The saved 9 and 18 are close enough to the computed 8 and 15 to be accepted; a size that
        // was not flagged falls back to the computed one.
        EXPECT_EQ(loaded.width, c.width ? 9 : 8);
        EXPECT_EQ(loaded.height, c.height ? 18 : 15);
    }
    SetCurrentEditCellSize(previous);
}

} // namespace
} // namespace shell
