/*
 * Feeds trigger test commands to EmitTriggerTestCode under different pin counts and key layouts,
 * and compares the assembler line as well as the page and key mode left in the shared context. A
 * key number up to the scan key count is a scan key and yields a line with two ports and two
 * masks; a higher one is a direct key with one port and one mask.
 */
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "triggers/trigger_test_code.h"

#include <gtest/gtest.h>

namespace lubrik {
namespace {

class TriggerTestCodeTest : public ::testing::Test {
protected:
    // The context is global, so it is reset on both sides of a test to keep layouts from leaking
    // into others.
    TriggerTestCodeTest() { ResetCompileContext(); }
    ~TriggerTestCodeTest() override { ResetCompileContext(); }
};

// TRn?H:path (high) or TRn?L:path as the kind-32 data hands it over.
std::string Data(int key, bool high, const std::string& path)
{
    // Key 6, high, on PATH becomes the bytes 6, 2, 1 followed by the name.
    return std::string{static_cast<char>(key), static_cast<char>(high ? 2 : 1), '\x01'} + path;
}

TEST_F(TriggerTestCodeTest, LineByPinsAndKeyLayout)
{
    // For a scan key the first mask picks the group of four and the second the key within it: key
    // 7 is the third of group two, hence #0010B and #0100B.
    struct Case {
        int pins;
        int scan;
        int direct;
        std::string data;
        std::string text;
        int page;    // current page afterwards (it starts at 9)
        int keyMode; // key mode afterwards (it starts at 2)
    } const cases[] = {
        {12, 0, 8, Data(6, true, "PATH"), "\tTrn?H_LABEL\tP2,#0010B,@@_PATH\n", 1, 2},
        {12, 0, 16, Data(13, false, "P"), "\tTrn?L_LABEL\tP6,#0001B,@@_P\n", 1, 2},
        {12, 16, 0, Data(6, false, "PATH"), "\tTrn?L_LABEL_S\tP1,P2,#0010B,#0010B,@@_PATH\n", 1, 2},
        {16, 8, 4, Data(10, true, "PATH"), "\tTrn?H_LABEL\tP2,#1000b,@@_PATH\n", 9, 2},
        {16, 8, 4, Data(7, true, "PATH"), "\tTrn?H_LABEL_S\tP1,P2,#0010B,#0100B,@@_PATH\n", 9, 2},
        {16, 12, 4, Data(15, true, "Q"), "\tTrn?H_LABEL\tP3,#0010b,@@_Q\n", 9, 2},
        {8, 8, 0, Data(8, false, "PATH"), "\tTrn?L_LABEL_S\tP2,P3,#0010B,#1000B,@@_PATH\n", 1, 2},
        {8, 0, 8, Data(5, true, "Q"), "\tTrn?H_LABEL\tP3,#0001B,@@_Q\n", 1, 2},
        {8, 8, 2, Data(10, false, "Q"), "\tTrn?L_LABEL\tP3,#1000B,@@_Q\n", 9, 2},
        {16, 32, 0, Data(20, true, "PATH"), "\tTrn?H_LABEL_S\tP1,P3,#0001b,#1000b,@@_PATH\n", 9, 2},
        {24, 40, 0, Data(37, true, "Q"), "\tTrn?H_LABEL_S\tP6,P2,#0010b,#0001b,@@_Q\n", 9, 2},
        // More than 16 scan keys with direct keys: the key mode follows each line.
        {16, 20, 2, Data(3, true, "Q"), "\tTrn?H_LABEL_S\tP1,P2,#0001b,#0100b,@@_Q\n", 9, 0},
        {16, 20, 2, Data(22, true, "Q"), "\tTrn?H_LABEL\tP3,#0100b,@@_Q\n", 9, 1},
        {16, 34, 2, Data(35, false, "Q"), "\tTrn?L_LABEL\tP6,#0100b,@@_Q\n", 9, 1},
        // A direct key beyond the last free pin has nothing to read.
        {16, 36, 1, Data(37, false, "Q"), "", 9, 2},
    };
    CompileContext& context = Context();
    for (const Case& c : cases) {
        context.model.ioPinCount = c.pins;
        context.scanKeyCount = c.scan;
        context.directKeyCount = c.direct;
        // Neither start value is one that the code writes in these cases, so finding 9 or 2
        // afterwards proves that the field was left alone.
        context.currentPage = 9;
        context.command.keyMode = 2;
        StringOutput out;
        EmitTriggerTestCode(c.data, out);
        EXPECT_EQ(out.Text(), c.text) << c.pins << " " << c.scan << " " << c.direct;
        EXPECT_EQ(context.currentPage, c.page) << c.text;
        EXPECT_EQ(context.command.keyMode, c.keyMode) << c.text;
    }
}

} // namespace
} // namespace lubrik
