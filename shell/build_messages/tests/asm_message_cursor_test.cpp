/*
 * Builds a tiny assembly source, copies the messages it posts into a list and steps a cursor
 * through them. The recording cursor turns its hook calls into strings in one vector, so a single
 * comparison checks which hooks ran, with what arguments and in what order. A second test covers
 * the empty list.
 */
#include "build_messages/asm_message_cursor.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/testing/recording_host.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shell {
namespace {

// What the editor and the window layers would be asked to do, in order.
class RecordingAsmCursor : public AsmMessageCursor {
public:
    std::vector<std::string> calls;

protected:
    void MarkMessageLine(std::string_view file, int line) override
    {
        calls.push_back("mark " + std::string(file) + ":" + std::to_string(line));
    }
    void ShowStatusText(std::string_view text) override { calls.push_back("status " + std::string(text)); }
    void RepaintWindow() override { calls.push_back("repaint"); }
};

// The messages of a small source, as the assembler posts them to the list.
TEST(AsmMessageCursorTest, SelectingAMessageMarksItShowsItAndRepaints)
{
    platform::TemporaryFolder folder;
    folder.Write("t.asm", "X EQU 1\nJUNK Y\nFROB Z\n");
    const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    const assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state(*memory, errors, host.Host());
    assembler::BuildProject(state, folder / "t.asm");
    CBuildMessageList list(100);
    for (const auto& message : host.located)
        list.Add(message.path, static_cast<int>(message.line), message.text, message.kind);

    RecordingAsmCursor cursor;
    cursor.SetList(&list);
    // The counts come from this call, so it has to follow SetList and the filling of the list.
    cursor.Recount();
    ASSERT_EQ(cursor.Errors(), 3);
    EXPECT_EQ(cursor.ShowCurrent(), 0); // before the first message
    cursor.Next();
    EXPECT_EQ(cursor.FileName(), (folder / "t.asm").string());
    EXPECT_EQ(cursor.CurrentLine(), 2);
    cursor.Next();
    EXPECT_EQ(cursor.CurrentLine(), 3);
    cursor.Next(); // the missing chip has no line: current, nothing marked
    EXPECT_EQ(cursor.CurrentLine(), 0);
    const std::string file = (folder / "t.asm").string();
    // A message with a line gives mark, status and repaint, in that order; the third, without a
    // line, gives only the repaint. The ShowCurrent call made at position 0 leaves no trace here.
    EXPECT_EQ(cursor.calls, (std::vector<std::string>{"mark " + file + ":2", "status error A0047: error - unknown command.",
                                                      "repaint", "mark " + file + ":3",
                                                      "status error A0047: error - unknown command.", "repaint",
                                                      "repaint"}));
}

TEST(AsmMessageCursorTest, AnEmptyListAnswersZero)
{
    CBuildMessageList list(100);
    RecordingAsmCursor cursor;
    cursor.SetList(&list);
    cursor.Recount();
    // Next finds nothing to move to, and not even a repaint may be recorded, unlike for a message
    // that merely lacks a line.
    cursor.Next();
    EXPECT_EQ(cursor.ShowCurrent(), 0);
    EXPECT_TRUE(cursor.calls.empty());
}

} // namespace
} // namespace shell
