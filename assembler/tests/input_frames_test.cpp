/*
 * Feeds text to the input reader as source files, macro, repeat and text expansions, and checks
 * what ReadChar hands back and which position goes with it. The frames form a stack: ReadChar
 * takes from the innermost one, an expansion removes itself when its text is used up, and a file
 * stays until PopFileFrame. The reader works one character ahead, so whatever is current when a
 * frame is pushed must come back after that frame's text. Each test works on the fixture's shared
 * state, and the tests with several cases reset it between them.
 */
#include "asm_fixture.h"

#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"

namespace assembler {
namespace {

using InputFramesTest = AsmFixture;

// Everything the innermost frames deliver until the end of input, with the
// line that the position shows at each line end.
struct Reading {
    std::string text;
    std::vector<uint32_t> lineAtEachEnd;
};

// A file frame answers end of input at its own end, so with an include on top this stops there and
// does not run on into the includer.
Reading ReadAll(AsmState& state)
{
    Reading reading;
    for (int c = ReadChar(state); c != kEndOfInputChar; c = ReadChar(state)) {
        reading.text += static_cast<char>(c);
        if (c == kEndOfLineChar)
            reading.lineAtEachEnd.push_back(state.currentPosition.line);
    }
    return reading;
}

TEST_F(InputFramesTest, EveryLineEndFormReadsAlike)
{
    const std::string lines[] = {"CHIP X", "  NOP", "", "END"};
    std::vector<Reading> readings;
    for (std::string eol : {"\r\n", "\n", "\r"}) {
        // Without the reset, the file of the round before would still lie on the stack under the
        // new one.
        ResetAsmCore(state);
        EnterSource("a.asm", lines[0] + eol + lines[1] + eol + lines[2] + eol + lines[3] + eol);
        readings.push_back(ReadAll(state));
    }
    EXPECT_EQ(readings[0].text, "CHIP X\n  NOP\n\nEND\n");
    EXPECT_EQ(readings[0].lineAtEachEnd, (std::vector<uint32_t>{1, 2, 2, 4}));
    for (const Reading& reading : readings) {
        EXPECT_EQ(reading.text, readings[0].text);
        EXPECT_EQ(reading.lineAtEachEnd, readings[0].lineAtEachEnd);
    }
}

TEST_F(InputFramesTest, LastLineWithoutEndThenEndOfInputForGood)
{
    // The literal is split because the B would otherwise be read as a further hex digit of \xFF.
    // The 8 bytes are A, 0xFF, B, the line end and LAST.
    EnterSource("a.asm", std::string("A\xFF" "B\nLAST", 8));
    EXPECT_EQ(ReadAll(state).text, "A B\nLAST"); // 0xFF reads as a blank
    EXPECT_EQ(ReadChar(state), kEndOfInputChar);
    EXPECT_EQ(state.currentPosition.line, 2u);
}

TEST_F(InputFramesTest, AnIncludedFileNumbersItsOwnLinesAndTheIncluderGoesOn)
{
    EnterSource("main.asm", "A\nINCLUDE\nB\n");
    std::string before;
    // INCLUDE has a single E, its last letter, so this loop stops there and the next one at the
    // end of that line.
    while (ReadChar(state) != 'E' || state.currentPosition.line != 2) {}
    while (ReadChar(state) != kEndOfLineChar) {}
    ReadChar(state); // the look-ahead: first character of line 3
    const uint16_t included = static_cast<uint16_t>(state.sourceFiles.Add("inc.h"));
    PushFileFrame(state, kFrameSource, "X\nY\n", included);
    Reading inside = ReadAll(state);
    EXPECT_EQ(inside.text, "X\nY\n");
    EXPECT_EQ(inside.lineAtEachEnd, (std::vector<uint32_t>{1, 2}));
    // The ended include is still the innermost frame here, so the position names its file until
    // the pop.
    EXPECT_EQ(state.currentPosition.file, included);
    PopFileFrame(state);
    // The pop puts back the character held at the push; B must not be read a second time or lost.
    EXPECT_EQ(state.input.currentChar, 'B');
    EXPECT_EQ(state.currentPosition.line, 2u); // the INCLUDE line until B is consumed
    EXPECT_EQ(ReadChar(state), kEndOfLineChar);
    EXPECT_EQ(state.currentPosition.line, 3u);
    EXPECT_EQ(state.currentPosition.file, 0);
}

TEST_F(InputFramesTest, FramesDeliverTheirTextsWithSubstitutions)
{
    struct Case {
        const char* name;
        std::function<void()> push;
        std::string expected;
    };
    // A zero byte followed by n stands for argument n: with {"A", "#5"} the pair 0, 1 becomes A
    // and 0, 2 becomes #5. A missing argument becomes nothing. The lengths are given explicitly
    // because a plain literal would end at the first zero.
    const std::string body("LD \0\x01,\0\x02\n", 10);
    // The closing ';' is the character held during the expansion. A repeat count of 0 leaves it
    // current, already read, so nothing at all is collected. Two zero bytes end a body early, so
    // the Y behind them does not appear.
    const Case cases[] = {
        {"macro", [&] { PushMacroFrame(state, body, {"A", "#5"}, false); }, "LD A,#5\n;"},
        {"macro, missing argument", [&] { PushMacroFrame(state, body, {"A"}, false); }, "LD A,\n;"},
        {"text", [&] { PushTextFrame(state, 0, "VALUE"); }, "VALUE;"},
        {"repeat", [&] { PushRepeatFrame(state, "NOP\n", 3); }, "NOP\nNOP\nNOP\n;"},
        {"repeat none", [&] { PushRepeatFrame(state, "NOP\n", 0); }, ""},
        {"for", [&] { PushForFrame(state, std::string("DW \0\x01\n", 6), {"1", "22"}); }, "DW 1\nDW 22\n;"},
        {"forc", [&] { PushForcFrame(state, std::string("DB '\0\x01'\n", 8), "ab"); }, "DB 'a'\nDB 'b'\n;"},
        {"body end mark", [&] { PushMacroFrame(state, std::string_view("X\n\0\0Y", 5), {}, false); }, "X\n;"},
    };
    for (const Case& c : cases) {
        ResetAsmCore(state);
        EnterSource("a.asm", ";");
        ReadChar(state); // ';' is current when the frame is pushed
        c.push();
        std::string text;
        for (int ch = ReadChar(state); ch != kEndOfInputChar; ch = ReadChar(state))
            text += static_cast<char>(ch);
        EXPECT_EQ(text, c.expected) << c.name;
        // The expansion frames have removed themselves by now. The byte count must be back at that
        // of a lone file frame, or repeated expansions would slowly use up the stack.
        EXPECT_EQ(state.input.frames.size(), 1u) << c.name;
        EXPECT_EQ(state.input.stackBytes, kFrameRecordBytes + kFrameBaseMarkerBytes + kFileFrameDataBytes) << c.name;
    }
}

TEST_F(InputFramesTest, ExpansionLinesCountFromTheirOwnNumberingAndTheCallerResumesAfterIt)
{
    EnterSource("a.asm", "M\nNEXT\n");
    ReadChar(state);
    ReadChar(state);
    ReadChar(state); // the look-ahead after the invocation's line end
    const FrameNumbering numbering{40, 0};
    // Each round starts the numbering again: two lines from 40, twice, give 40, 41, 40, 41.
    PushRepeatFrame(state, "A\nB\n", 2, &numbering);
    std::vector<uint32_t> lines;
    for (int c = ReadChar(state); c != 'N'; c = ReadChar(state))
        if (c == kEndOfLineChar)
            lines.push_back(state.currentPosition.line);
    EXPECT_EQ(lines, (std::vector<uint32_t>{40, 41, 40, 41}));
    ReadChar(state);
    EXPECT_EQ(state.currentPosition.line, 2u);
}

TEST_F(InputFramesTest, InsertedCharacterComesBeforeTheCurrentOne)
{
    EnterSource("a.asm", "AB");
    ReadChar(state);
    // A blank becomes the current character at once; the '+' and then the displaced A follow on
    // the next reads.
    InsertCharBeforeCurrent(state, '+');
    std::string seen(1, static_cast<char>(state.input.currentChar));
    for (int c = ReadChar(state); c != kEndOfInputChar; c = ReadChar(state))
        seen += static_cast<char>(c);
    EXPECT_EQ(seen, " +AB");
}

TEST_F(InputFramesTest, RunawayNestingEndsWithA0072NotACrash)
{
    EnterSource("a.asm", "M\n");
    ReadChar(state);
    std::optional<int> code = RunAtRecoveryPoint(state, [&] {
        // The loop has no exit of its own: the push that no longer fits must leave through the
        // recovery point. The 100-character argument fills the stack in fewer rounds.
        for (;;)
            PushMacroFrame(state, "M\n", {std::string(100, 'x')}, false);
    });
    EXPECT_EQ(code, Over_Buf2);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "error A0072: error - stack overflow, please check loop macros.");
    EXPECT_LE(state.input.stackBytes, kInputStackBytes);
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(InputFramesTest, OpenConditionalsAtAFrameEndAreReportedOnceForThatFrameOnly)
{
    EnterSource("a.asm", "X\n");
    PushConditionalEntry(state, 1);
    EnterSource("inc.h", "");
    PushConditionalEntry(state, 2);
    PushConditionalEntry(state, 3);
    // Entries 2 and 3 were opened inside inc.h, so they go with its frame under one shared
    // message, while entry 1 of a.asm survives.
    PopFileFrame(state);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "error A0168: syntax error - expected ENDIF.");
    EXPECT_EQ(state.input.conditionals, std::vector<uint64_t>{1});
    EXPECT_EQ(PopConditionalEntry(state), 1u);
    // An empty conditional stack answers 0 and is no error.
    EXPECT_EQ(PopConditionalEntry(state), 0u);
}

} // namespace
} // namespace assembler
