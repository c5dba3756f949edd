// The breakpoint manager: toggles bound and unbound, the table's limits,
// the glyphs, the editor's walks, revalidation and the dialog's edits.
#include "breakpoint_fakes.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

constexpr const char* kMain = "/p/MAIN.ASM";

class BreakpointManagerTest : public ::testing::Test, public FakeBreakpointWiring {
protected:
    BreakpointManagerTest()
    {
        display.sourceFiles[kMain] = 0;
        for (int line = 1; line <= 40; ++line)
            target.codeLines.insert({0, line});
    }
    // Gives the rows their build file numbers; from here on toggles reach the target.
    void Bind() { manager.UpdateBreakpointFileNumbers(true); }
    ToggleAnswer Toggle(const std::string& path, int line, int& slot) { return manager.ToggleBreakpointAtLine(path, line, slot, false); }

};

TEST_F(BreakpointManagerTest, ABoundToggleSetsAHardwareBreakpointOnTheTarget)
{
    Bind();
    int slot = 0;
    EXPECT_EQ(Toggle(kMain, 18, slot), kToggleSet);
    // Slots are row numbers plus 1, which leaves 0 free to mean no breakpoint.
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(manager.BreakpointGlyph(slot), kGlyphHardware);
    EXPECT_EQ(target.placed, (std::vector<std::pair<int, int>>{{0, 18}}));
    const BreakpointRow row = manager.Rows().Row(0);
    EXPECT_EQ(row.line, 18);
    EXPECT_EQ(row.savedLine, 18);
    EXPECT_TRUE(row.enabled && row.hardware);
    EXPECT_EQ(row.count, 2);
}

TEST_F(BreakpointManagerTest, ToggleAnswersForLinesWithoutCodeAndFilesOutsideTheBuild)
{
    Bind();
    target.codeLines.erase({0, 7});
    int slot = 0;
    EXPECT_EQ(Toggle(kMain, 7, slot), kToggleNoCode);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(Toggle("/p/OTHER.ASM", 3, slot), kToggleNoCode);
    target.noSlotLeft = true;
    EXPECT_EQ(Toggle(kMain, 9, slot), kToggleFull);
    EXPECT_TRUE(manager.Rows().Empty());
}

TEST_F(BreakpointManagerTest, ToggleRemovesAnEnabledRowAndReEnablesADisabledOneInPlace)
{
    Bind();
    int slot = 0;
    ASSERT_EQ(Toggle(kMain, 18, slot), kToggleSet);
    EXPECT_EQ(Toggle(kMain, 18, slot), kToggleRemoved);
    EXPECT_EQ(target.cleared, (std::vector<std::pair<int, int>>{{0, 18}}));
    EXPECT_FALSE(manager.Rows().Row(0).Used());

    slot = 0;
    ASSERT_EQ(Toggle(kMain, 20, slot), kToggleSet);
    manager.SetRowEnabled(0, false);
    EXPECT_EQ(manager.BreakpointGlyph(slot), kGlyphDisabled);
    // The same toggle that removes an enabled row turns a disabled one back on, in the same row
    // and slot.
    EXPECT_EQ(Toggle(kMain, 20, slot), kToggleSet);
    EXPECT_EQ(slot, 1);
    EXPECT_TRUE(manager.Rows().Row(0).enabled);
}

TEST_F(BreakpointManagerTest, UnboundTogglesChangeOnlyTheTable)
{
    int slot = 0;
    EXPECT_EQ(Toggle(kMain, 7, slot), kToggleSet);
    EXPECT_TRUE(target.placed.empty());
    EXPECT_EQ(manager.BreakpointGlyph(slot), kGlyphHardware);
    slot = 0;
    EXPECT_EQ(manager.ToggleBreakpointAtLine(kMain, 9, slot, true), kToggleSet);
    EXPECT_EQ(manager.Rows().Row(1).savedLine, 0) << "a modified document";
}

TEST_F(BreakpointManagerTest, AThirteenthBreakpointIsRefused)
{
    for (int line = 1; line <= 12; ++line) {
        int slot = 0;
        ASSERT_EQ(Toggle(kMain, line, slot), kToggleSet);
    }
    int slot = 0;
    EXPECT_EQ(Toggle(kMain, 13, slot), kToggleFull);
    EXPECT_EQ(slot, 0);
}

TEST_F(BreakpointManagerTest, AThirteenthFileIsListedOnlyWhenCompactionFreesAnEntry)
{
    // Eleven files here and F11.ASM below fill both the rows and the file list. Removing F11's
    // breakpoint frees a row but no file entry, so F12.ASM fits only after compaction drops F11:
    // 12 files become 11, then 12 again.
    for (int k = 0; k < 11; ++k) {
        int slot = 0;
        ASSERT_EQ(Toggle("/p/F" + std::to_string(k) + ".ASM", 5, slot), kToggleSet);
    }
    int slot = 0;
    ASSERT_EQ(Toggle("/p/F11.ASM", 5, slot), kToggleSet);
    ASSERT_EQ(Toggle("/p/F11.ASM", 5, slot), kToggleRemoved); // the file stays listed
    ASSERT_EQ(manager.Rows().Files().size(), 12u);
    slot = 0;
    EXPECT_EQ(Toggle("/p/F12.ASM", 5, slot), kToggleSet);
    EXPECT_EQ(manager.Rows().Files().size(), 12u);
    EXPECT_EQ(manager.Rows().Files().back().path, "/p/F12.ASM");
}

TEST_F(BreakpointManagerTest, TheEditorWalksAFilesBreakpointsInTableOrder)
{
    int slot = 0;
    Toggle(kMain, 30, slot);
    slot = 0;
    Toggle("/p/OTHER.ASM", 4, slot);
    slot = 0;
    // Written in another case, the path must still count as MAIN.ASM, so its row 2 belongs to the
    // walk over kMain.
    Toggle("/p/main.asm", 12, slot);
    // The cursor carries the walk from call to call and is set to 0 to start over. A line of 0
    // ends the walk, as no used row has that line.
    int cursor = 0, row = -1;
    EXPECT_EQ(manager.NextBreakpointOfFile(kMain, cursor, row), 30);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(manager.NextBreakpointOfFile(kMain, cursor, row), 12);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(manager.NextBreakpointOfFile(kMain, cursor, row), 0);
    cursor = 0;
    EXPECT_EQ(manager.NextBreakpointOfFile("/p/NONE.ASM", cursor, row), 0);

    manager.ClearBreakpointLinesOfFile(kMain);
    cursor = 0;
    EXPECT_EQ(manager.NextBreakpointOfFile(kMain, cursor, row), 0);
    EXPECT_TRUE(manager.Rows().Row(1).Used());
}

TEST_F(BreakpointManagerTest, LineEditsFollowTheEditor)
{
    int slot = 0;
    Toggle(kMain, 10, slot);
    // The last argument picks the edit. 0 moves the line to 14 and leaves savedLine at 10, 2 frees
    // the row, 3 brings back the saved 10, and 1 sets both line and savedLine to 16.
    manager.SetBreakpointLine(14, 0, 0);
    EXPECT_EQ(manager.Rows().Row(0).line, 14);
    manager.SetBreakpointLine(0, 0, 2);
    EXPECT_FALSE(manager.Rows().Row(0).Used());
    manager.SetBreakpointLine(0, 0, 3);
    EXPECT_EQ(manager.Rows().Row(0).line, 10);
    manager.SetBreakpointLine(16, 0, 1);
    EXPECT_EQ(manager.Rows().Row(0).line, 16);
    EXPECT_EQ(manager.Rows().Row(0).savedLine, 16);
    // Rows run from 0 to 11, so row 12 must be ignored.
    manager.SetBreakpointLine(3, 12, 0); // no such row
}

TEST_F(BreakpointManagerTest, RevalidationDisablesTheRowsTheTargetRefuses)
{
    int slot = 0;
    Toggle(kMain, 5, slot);
    slot = 0;
    Toggle(kMain, 6, slot);
    Bind();
    target.codeLines.erase({0, 6});
    EXPECT_EQ(manager.RevalidateRows(), kRowNotPlaced);
    EXPECT_TRUE(manager.Rows().Row(0).enabled);
    EXPECT_FALSE(manager.Rows().Row(1).enabled);
    EXPECT_TRUE(manager.Rows().Row(1).Used()) << "disabled, not freed";
    // One request with -1 stands for the whole table, not one for each row.
    EXPECT_EQ(display.remarked, (std::vector<int>{-1}));
    // The disabled row is not tried again, so the same refusal is not reported twice.
    EXPECT_EQ(manager.RevalidateRows(), kAllPlaced);
}

TEST_F(BreakpointManagerTest, InLuEmulatorModeTheEmulatorTakesTheLinesAndItsRefusalCounts)
{
    FakeBreakpointTarget emulator;
    manager.SetLuEmulatorTarget(emulator);
    run.luEmulatorMode = 1;
    emulator.codeLines = {{0, 5}};
    int slot = 0;
    Toggle(kMain, 5, slot);
    slot = 0;
    Toggle(kMain, 6, slot);
    Bind();
    target.placed.clear();
    EXPECT_EQ(manager.RevalidateRows(), kRowNotPlaced) << "the emulator refuses line 6";
    EXPECT_EQ(emulator.placed, (std::vector<std::pair<int, int>>{{0, 5}, {0, 6}}));
    // Two rows in two forms make four calls.
    EXPECT_EQ(target.placed.size(), 4u) << "each row placed in both forms";
    EXPECT_TRUE(manager.Rows().Row(0).enabled);
    EXPECT_FALSE(manager.Rows().Row(1).enabled);

    // A toggle during the session goes to the emulator alone, and so does its removal.
    target.placed.clear();
    emulator.placed.clear();
    slot = 1;
    EXPECT_EQ(Toggle(kMain, 5, slot), kToggleRemoved);
    EXPECT_EQ(emulator.cleared, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_TRUE(target.cleared.empty());
    slot = 0;
    EXPECT_EQ(Toggle(kMain, 5, slot), kToggleSet);
    EXPECT_EQ(emulator.placed, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_TRUE(target.placed.empty());
}

// A count trigger goes onto a target that reports the stops at its slots;
// another target refuses it, and a software row, with the reason.
TEST_F(BreakpointManagerTest, CountTriggersGoWhereHitsAreCountedAndSoftwareRowsNowhere)
{
    Bind();
    int slot = 0;
    Toggle(kMain, 5, slot);
    // The fake target does not count hits yet. The row keeps its new type but is disabled.
    EXPECT_EQ(manager.SetRowType(0, kCountTrigger), Placement::kNotCounted);
    EXPECT_FALSE(manager.Rows().Row(0).enabled);
    EXPECT_EQ(manager.CheckBoxMode(0), 0);
    EXPECT_EQ(manager.Rows().Row(0).type, kCountTrigger);

    target.countsHits = true;
    // The refusal left the row disabled, so it goes back to a single break and is enabled before
    // the type is tried again. Clearing the placed list then shows the one placement made by the
    // type change.
    manager.SetRowType(0, kSingleBreak);
    manager.SetRowEnabled(0, true);
    target.placed.clear();
    EXPECT_EQ(manager.SetRowType(0, kCountTrigger), Placement::kPlaced);
    EXPECT_TRUE(manager.Rows().Row(0).enabled);
    EXPECT_EQ(target.placed, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(manager.CheckBoxMode(0), 2);

    manager.SetRowHardware(0, false);
    EXPECT_FALSE(manager.Rows().Row(0).enabled) << "the target has hardware breakpoints only";

    FakeBreakpointTarget emulator;
    emulator.codeLines = target.codeLines;
    manager.SetLuEmulatorTarget(emulator);
    run.luEmulatorMode = 1;
    slot = 0;
    Toggle(kMain, 6, slot);
    // The target still counts hits and the emulator does not, so this refusal shows that the
    // emulator is the one asked in this mode.
    EXPECT_EQ(manager.SetRowType(slot - 1, kCountTrigger), Placement::kNotCounted) << "the emulator counts no hits";
}

TEST_F(BreakpointManagerTest, TheCountTakesOnly2To255)
{
    int slot = 0;
    Toggle(kMain, 5, slot);
    EXPECT_FALSE(manager.SetRowCount(0, 1));
    // The count is kept in a uint8_t, where 256 would wrap to 0; it must be refused before it is
    // stored.
    EXPECT_FALSE(manager.SetRowCount(0, 256));
    EXPECT_EQ(manager.Rows().Row(0).count, 2);
    EXPECT_TRUE(manager.SetRowCount(0, 255));
    EXPECT_EQ(manager.Rows().Row(0).count, 255);
}

TEST_F(BreakpointManagerTest, TheDialogsCheckBoxModes)
{
    int slot = 0;
    Toggle(kMain, 5, slot);
    manager.SetRowHardware(0, false);
    // This call also changes the row: unbound, it sets hardware back to true, as the next line
    // checks.
    EXPECT_EQ(manager.CheckBoxMode(0), 2) << "unbound: hardware by default";
    EXPECT_TRUE(manager.Rows().Row(0).hardware);
    Bind();
    EXPECT_EQ(manager.CheckBoxMode(0), 2) << "an enabled hardware row";
    manager.SetRowEnabled(0, false);
    EXPECT_EQ(target.cleared, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(manager.CheckBoxMode(0), 0);
}

// The hits of a count trigger are counted at the slot the target answered:
// the run resumes until the count-th, where it stops and counts anew; the
// dialog shows the hits left, and a new count starts over.
TEST_F(BreakpointManagerTest, ACountTriggerStopsOnItsCountThHit)
{
    target.countsHits = true;
    // The answer 3 differs from the row's own number, 1, so a lookup by row instead of by the
    // target's slot would fail here.
    target.slotAnswer = 3;
    Bind();
    int slot = 0;
    Toggle(kMain, 5, slot);
    ASSERT_EQ(manager.SetRowType(0, kCountTrigger), Placement::kPlaced);
    ASSERT_TRUE(manager.SetRowCount(0, 3));
    EXPECT_TRUE(manager.CountsHits());
    EXPECT_FALSE(manager.CountTriggerHit(3));
    EXPECT_EQ(manager.Rows().Row(0).HitsLeft(), 2);
    // With a count of 3 and one hit already taken, the second resumes, the third stops and resets,
    // and the fourth starts anew, leaving 2. Braces evaluate from left to right, which keeps the
    // hits in order.
    EXPECT_EQ((std::vector<bool>{manager.CountTriggerHit(3), manager.CountTriggerHit(3), manager.CountTriggerHit(3)}),
              (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(manager.CountTriggerHit(4)) << "a slot without a count trigger stops";
    EXPECT_EQ(manager.Rows().Row(0).HitsLeft(), 2);
    // One hit had been counted, so 3 would show if the new count kept it.
    ASSERT_TRUE(manager.SetRowCount(0, 4));
    EXPECT_EQ(manager.Rows().Row(0).HitsLeft(), 4);
}

// While a worker drives the target, F9 changes the table at once and
// answers from the build; the worker places and clears at its next poll.
TEST_F(BreakpointManagerTest, ATogglePlacedWhileAWorkerDrivesTheTargetWaitsForIt)
{
    Bind();
    int removed = 0;
    ASSERT_EQ(Toggle(kMain, 7, removed), kToggleSet);
    target.codeLines.erase({0, 9});
    target.placed.clear();
    // From here the toggles must leave the target alone; placed and cleared stay empty until the
    // pending changes are carried out.
    manager.BeginTargetWork();
    int slot = 0;
    EXPECT_EQ(Toggle(kMain, 8, slot), kToggleSet);
    EXPECT_EQ(manager.BreakpointGlyph(slot), kGlyphHardware);
    int noCode = 0;
    EXPECT_EQ(Toggle(kMain, 9, noCode), kToggleNoCode);
    EXPECT_EQ(Toggle(kMain, 7, removed), kToggleRemoved);
    EXPECT_TRUE(target.placed.empty());
    EXPECT_TRUE(target.cleared.empty());

    manager.PlacePendingChanges();
    EXPECT_EQ(target.placed, (std::vector<std::pair<int, int>>{{0, 8}}));
    EXPECT_EQ(target.cleared, (std::vector<std::pair<int, int>>{{0, 7}}));
    slot = 0;
    ASSERT_EQ(Toggle(kMain, 10, slot), kToggleSet);
    target.codeLines.erase({0, 10}); // the target refuses it after all
    manager.EndTargetWork();
    EXPECT_FALSE(manager.Rows().Row(slot - 1).enabled);
    // Only the refused row is marked again, by its own index. The changes placed earlier asked for
    // no repaint.
    EXPECT_EQ(display.remarked, (std::vector<int>{slot - 1}));

    target.placed.clear();
    slot = 0;
    EXPECT_EQ(Toggle(kMain, 11, slot), kToggleSet);
    EXPECT_EQ(target.placed, (std::vector<std::pair<int, int>>{{0, 11}})) << "the GUI drives the target again";
}

// A row whose line an edit deleted goes at once and is said by the next revalidation.
TEST_F(BreakpointManagerTest, ARowWhoseLineWasDeletedIsReportedByTheNextRevalidation)
{
    Bind();
    int slot = 0;
    Toggle(kMain, 5, slot);
    manager.SetBreakpointLine(0, 0, kRowLineDeleted);
    EXPECT_FALSE(manager.Rows().Row(0).Used());
    // The table is empty by now, so this answer comes from the remembered deletion. It is given
    // once: the next call finds all placed.
    EXPECT_EQ(manager.RevalidateRows(), kRowNotPlaced);
    EXPECT_EQ(manager.RevalidateRows(), kAllPlaced);
}

TEST_F(BreakpointManagerTest, GlyphAtAnswersByBuildFileAndLine)
{
    int slot = 0;
    Toggle(kMain, 5, slot);
    // The row was set while unbound; binding gives it build file 0, which the lookups below need.
    Bind();
    EXPECT_EQ(manager.BreakpointGlyphAt(0, 5), kGlyphHardware);
    EXPECT_EQ(manager.BreakpointGlyphAt(0, 6), 0);
    EXPECT_EQ(manager.BreakpointGlyphAt(1, 5), 0);
    EXPECT_EQ(manager.BreakpointGlyph(0), 0);
    // Slots end at 12, so 13 must give no glyph, just as 0 does.
    EXPECT_EQ(manager.BreakpointGlyph(13), 0);
}

} // namespace
} // namespace debugger
