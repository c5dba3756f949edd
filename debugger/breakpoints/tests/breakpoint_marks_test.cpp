// The breakpoint side of the code marks: the stop test, placing the rows
// again at a session start with its warnings, and removing everything.
#include "breakpoint_fakes.h"

#include "breakpoints/breakpoint_marks.h"
#include "paths/app_message.h"
#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

class BreakpointMarksTest : public ::testing::Test, public FakeBreakpointWiring {
protected:
    BreakpointMarksTest()
    {
        display.sourceFiles["/p/MAIN.ASM"] = 0;
        target.codeLines = {{0, 12}, {0, 13}};
        for (uint32_t a = 0; a < records.size(); ++a)
            records[a] = {12 + a / 2, 0, static_cast<uint8_t>(a % 2 ? assembler::kMarkLaterWord : assembler::kMarkStatementStart), 0};
    }

    std::vector<assembler::CodeRecord> records = std::vector<assembler::CodeRecord>(6);
    platform::ScopedRecordingPresenter messages;
};

TEST_F(BreakpointMarksTest, ARunStopsOffStatementCodeAndOnBreakpointMarks)
{
    records[4].mark = kMarkHardwareBreak;
    EXPECT_FALSE(CheckBreakpointAtPc(records, 0, manager));
    EXPECT_TRUE(CheckBreakpointAtPc(records, 1, manager)) << "inside a statement";
    EXPECT_TRUE(CheckBreakpointAtPc(records, 4, manager));
    // Address 99 lies past the six records and still has to count as a stop.
    EXPECT_TRUE(CheckBreakpointAtPc(records, 99, manager));
}

TEST_F(BreakpointMarksTest, RevalidationSaysOnceThatRowsWereRemoved)
{
    for (int line : {12, 14, 15}) {
        int slot = 0;
        manager.ToggleBreakpointAtLine("/p/MAIN.ASM", line, slot, false);
    }
    manager.UpdateBreakpointFileNumbers(true);
    records[2].mark = 50;
    RevalidateBreakpoints(records, manager, target);
    EXPECT_EQ(records[2].mark, assembler::kMarkStatementStart);
    // One suspension and one resumption around the whole pass, not a pair for each row.
    EXPECT_EQ(target.suspensions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager.Rows().Row(1).enabled);
    EXPECT_FALSE(manager.Rows().Row(2).enabled);
    // Two rows are dropped, yet a single message is expected.
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"One or more breakpionts are not positioned on valid lines, now be removed !!", shell::ApplicationTitle(),
                   platform::kMsgIconQuestion}}));
}

TEST_F(BreakpointMarksTest, RemoveAllLeavesEveryMarkAtMost3AndTheTableEmpty)
{
    int slot = 0;
    manager.ToggleBreakpointAtLine("/p/MAIN.ASM", 12, slot, false);
    records[0].mark = 80;
    records[3].mark = kMarkHardwareBreak;
    RemoveAllBreakpoints(records, manager, target);
    for (const assembler::CodeRecord& record : records)
        EXPECT_LE(record.mark, assembler::kMarkStatementStart);
    EXPECT_TRUE(manager.Rows().Empty());
    EXPECT_TRUE(manager.Rows().Files().empty());
    EXPECT_EQ(target.suspensions, (std::vector<bool>{true, false}));
}

TEST_F(BreakpointMarksTest, SetMarkAtLineMarksEveryRecordOfTheLine)
{
    EXPECT_TRUE(SetMarkAtLine(records, 0, 13, 5));
    EXPECT_EQ(records[2].mark, 5);
    EXPECT_EQ(records[3].mark, 5);
    EXPECT_EQ(records[0].mark, assembler::kMarkStatementStart);
    EXPECT_FALSE(SetMarkAtLine(records, 0, 40, 5));
}

} // namespace
} // namespace debugger
