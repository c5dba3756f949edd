/*
 * Runs the segment directives and the functions beneath them on an assembler state, then checks
 * the location counters, recorded ranges, error texts and stop flag they leave. Operand text comes
 * from Operands, which also resets the segments and sets the code, ROM and RAM sizes, so a test
 * makes its own settings after that call. Directives that may raise an error run inside Statement,
 * and Errors then gives the texts to compare.
 */
#include "segment_fixture.h"

#include "assembler/block_engine.h"

namespace assembler {
namespace {

using SegmentTest = SegmentFixture;
using Located = testing::RecordingHost::Located;

TEST_F(SegmentTest, SetLocationKeepsEachSegmentsLimits)
{
    // Limits are checked on both sides where a pair of rows allows it: with the fixture's RAM size
    // of 0x200, data address 0x1FF is taken and 0x200 refused. Code accepts 0xFFFFFF although the
    // fixture's ROM size is only 0x40000, so that size does not bound the address here. A refused
    // row expects the counter at 0, and only the RAM segment's refusal stops the build.
    const struct {
        uint8_t segment;
        uint32_t address;
        uint32_t pc; // after the statement
        const char* error;
        bool fatal;
    } cases[] = {
        {kSegmentData, 0x1FF, 0x1FF, nullptr, false},
        {kSegmentData, 0x200, 0, "error A0064: error - customized code size exceeds limited RAM SIZE.", false},
        {kSegmentConst, 0x123456, 0x123456, nullptr, false},
        {kSegmentRam, 0x1FFF, 0x1FFF, nullptr, false},
        {kSegmentRam, 0x2000, 0, "at .RAM segment, address must between 0 ~ 0x1FFF !!!", true},
        {kSegmentCode, 0xFFFFFF, 0xFFFFFF, nullptr, false},
        {kSegmentRom, 0x1000000, 0,
         "error A0063: error - the summation of audio data and progaram exceeds limited ROM SIZE.", false},
    };
    for (const auto& c : cases) {
        Operands("\n");
        state.code.segmentKind = c.segment;
        Statement([&] { SetLocation(state, c.address); });
        EXPECT_EQ(state.code.programCounter, c.pc) << c.address;
        EXPECT_EQ(Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}) << c.address;
        EXPECT_EQ(state.diag.stopBuild, c.fatal) << c.address;
    }
}

TEST_F(SegmentTest, ClosingACodeSegmentRecordsItsStretchForModuleFiles)
{
    // With module ranges kept, closing a segment appends its start and length to the list of its
    // kind. The ROM stretch starts at 0, not at the 0x100 where the code stopped, so the two kinds
    // do not share a start.
    state.segments.keepModuleRanges = true;
    state.code.programCounter = 0x100;
    CloseSegment(state);
    state.code.segmentKind = kSegmentRom;
    state.code.programCounter = 0x180;
    CloseSegment(state);
    EXPECT_EQ(state.segments.ranges[kCodeRanges], (std::vector<SegmentRange>{{0, 0x100, 0}}));
    EXPECT_EQ(state.segments.ranges[kRomRanges], (std::vector<SegmentRange>{{0, 0x180, 0}}));
    EXPECT_EQ(state.segments.codeStart, 0x180u);

    // A stretch begun by ORG is recorded in its own list instead.
    state.code.segmentKind = kSegmentCode;
    // The pending stretch has its start but still a length of 0; closing fills that in from the
    // counter, 0x190 - 0x150 = 0x40, and carries the third value, 2, through unchanged.
    state.segments.orgPending = true;
    state.segments.orgStretch = {0x150, 0, 2};
    state.code.programCounter = 0x190;
    CloseSegment(state);
    EXPECT_EQ(state.segments.ranges[kOrgRanges], (std::vector<SegmentRange>{{0x150, 0x40, 2}}));
    EXPECT_EQ(state.segments.ranges[kCodeRanges].size(), 1u);
    EXPECT_EQ(state.code.programCounter, 0x190u); // the location counter is left alone
}

TEST_F(SegmentTest, ACodeSegmentCannotCloseInsideAStructuredBlock)
{
    // The block stack is reset first so that the while block pushed next is the one open block,
    // and the refusal can come from nothing else.
    ResetBlockEngine(state);
    PushBlock(state, kWhileBlock);
    Statement([&] { CloseSegment(state); });
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0089: error - switch segment can't be used."});
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(SegmentTest, SimulateSetsTheClockDivisorsOrPostsItsFormatNote)
{
    // The divisor is the clock divided by the clock unit: 32768 with a unit of 2 gives 16384. The
    // lower bounds are inclusive, 3000 for HCLK and 300 for LCLK, and the clock's name matches in
    // either case. A refused operand leaves both divisors at 0.
    const struct {
        const char* operands;
        uint32_t unit;
        uint32_t high;
        uint32_t low;
        const char* note;
    } cases[] = {
        {"HCLK 2999", 1, 0, 0, "Format : .Simulate HCLK clk(>3000)"},
        {"hclk 3000", 1, 3000, 0, nullptr},
        {"HCLK 8000", 0, 0, 0, nullptr}, // a clock unit of 0 divides nothing
        {"LCLK 299", 1, 0, 0, "Format : .Simulate LCLK clk(>300)"},
        {"LCLK 300", 1, 0, 300, nullptr},
        {"LCLK 32768", 2, 0, 16384, nullptr},
        {"XCLK 5", 1, 0, 0, "Format : .Simulate HCLK/LCLK .."},
        {",", 1, 0, 0, "Format : .Simulate HCLK/LCLK .."},
    };
    for (const auto& c : cases) {
        Operands(std::string(c.operands) + "\n");
        state.segments.clock.clockUnit = c.unit;
        std::vector<uint32_t> told;
        // The callback holds a reference to this row's vector, so it is set anew for each row. It
        // is expected once when a high divisor results, and not at all for LCLK or a refused
        // operand.
        state.segments.clock.setSimulatedClock = [&](uint32_t divisor) { told.push_back(divisor); };
        Statement([&] { SimulateDirective(state, nullptr); });
        EXPECT_EQ(state.segments.clock.highDivisor, c.high) << c.operands;
        EXPECT_EQ(state.segments.clock.lowDivisor, c.low) << c.operands;
        EXPECT_EQ(host.LocatedTexts(), c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{}) << c.operands;
        EXPECT_EQ(told.size(), c.high ? 1u : 0u) << c.operands;
        // The format note is no error: the build stays good even when the operands are refused.
        EXPECT_TRUE(state.code.assemblyOk) << c.operands;
    }
}

TEST_F(SegmentTest, SwitchingClocksReexpressesTheCycleCounters)
{
    SimulationClock& clock = state.segments.clock;
    clock.highDivisor = 10;
    clock.lowDivisor = 4;
    clock.counters[0] = {3, 2}; // 3 * 4 + 2 = 14 in low-clock terms
    // The 14 cycles are split again by the high divisor: 14 = 1 * 10 + 4, so the total survives
    // the switch and only its quotient and remainder change.
    SelectHighClock(state);
    EXPECT_EQ(clock.current, 0);
    EXPECT_EQ(clock.divisorInForce, 10u);
    EXPECT_EQ(clock.counters[0].quotient, 1u);
    EXPECT_EQ(clock.counters[0].remainder, 4u);
    clock.lowDivisor = 0; // never set: the counters stay
    SelectLowClock(state);
    EXPECT_EQ(clock.current, 1);
    EXPECT_EQ(clock.counters[0].quotient, 1u);
    // Resetting the selection puts the high divisor in force and clears the counters instead of
    // converting them.
    ResetClockSelection(state);
    EXPECT_EQ(clock.divisorInForce, 10u);
    EXPECT_EQ(clock.counters[0].quotient, 0u);
}

} // namespace
} // namespace assembler

namespace assembler {
namespace {

using SegmentDirectivesTest = SegmentFixture;

TEST_F(SegmentDirectivesTest, EachSegmentKeepsItsOwnLocationCounter)
{
    // One empty operand line for each of the four directives below.
    Operands("\n\n\n\n");
    state.segments.keepModuleRanges = true;
    state.code.programCounter = 0x100;
    Statement([&] { DataSegmentDirective(state, nullptr); });
    EXPECT_EQ(state.code.segmentKind, kSegmentData);
    EXPECT_EQ(state.code.programCounter, 0u);
    state.code.programCounter = 0x20;
    Statement([&] { RomSegmentDirective(state, nullptr); });
    EXPECT_EQ(state.code.programCounter, 0u);
    state.code.programCounter = 0x8000;
    Statement([&] { CodeSegmentDirective(state, nullptr); });
    EXPECT_EQ(state.code.segmentKind, kSegmentCode);
    EXPECT_EQ(state.code.programCounter, 0x100u);
    // The second visit to the data segment resumes at the 0x20 it was left at, not at 0.
    Statement([&] { DataSegmentDirective(state, nullptr); });
    EXPECT_EQ(state.code.programCounter, 0x20u);
    EXPECT_TRUE(Errors().empty());
    // Code was entered again at 0x100 and left at once, which still records a stretch, of length
    // 0.
    EXPECT_EQ(state.segments.ranges[kCodeRanges], (std::vector<SegmentRange>{{0, 0x100, 0}, {0x100, 0, 0}}));
    EXPECT_EQ(state.segments.ranges[kRomRanges], (std::vector<SegmentRange>{{0, 0x8000, 0}}));
}

TEST_F(SegmentDirectivesTest, CodeTakesAnOptionalSectionName)
{
    Operands("(MAIN)\n");
    state.code.segmentKind = kSegmentData;
    Statement([&] { CodeSegmentDirective(state, nullptr); });
    EXPECT_TRUE(Errors().empty());
    // Section numbers start at 1: the first name in the list is section 1.
    EXPECT_EQ(state.segments.codeSection, 1u);
    EXPECT_EQ(state.segments.codeSections, std::vector<std::string>{"MAIN"});

    // The name needs both parentheses and at least one character; failing either is fatal.
    for (const char* operands : {"MAIN\n", "(MAIN\n", "()\n"}) {
        Operands(operands);
        Statement([&] { CodeSegmentDirective(state, nullptr); });
        EXPECT_EQ(Errors(), std::vector<std::string>{"Need .CODE seg_name !!"}) << operands;
        EXPECT_TRUE(state.diag.stopBuild) << operands;
    }
}

TEST_F(SegmentDirectivesTest, SimulationCommandsAreRecordedAndMarkedInTheCode)
{
    // BREAK places two marker words, the other commands one. Only LOG_APPEND carries a name here.
    const struct {
        const char* operands;
        uint32_t code;
        const char* name;
        std::vector<uint16_t> words;
    } cases[] = {
        {"BREAK", 4, "", {0xFFFE, 0xFFFF}},
        {"rst_run", 6, "", {0xFFFE}},
        {"LOG_APPEND trace.log", 12, "trace.log", {0xFFFE}},
        {"LOG_DATE", 13, "", {0xFFFE}},
    };
    for (const auto& c : cases) {
        Operands(std::string(c.operands) + "\n");
        state.code.programCounter = 0x10;
        Statement([&] { SimulationCommandDirective(state, nullptr); });
        EXPECT_TRUE(Errors().empty()) << c.operands;
        // The recorded address is the counter before the marker words are placed. The list must
        // hold this one command, so nothing from an earlier row may remain.
        const SimulationCommand expected{0x10, c.code, c.name};
        EXPECT_EQ(state.segments.simulationCommands, std::vector<SimulationCommand>{expected}) << c.operands;
        EXPECT_EQ(Words(0x10, state.code.programCounter), c.words) << c.operands;
    }
    // An unknown command is a syntax error and leaves no record behind.
    Operands("JUMP\n");
    Statement([&] { SimulationCommandDirective(state, nullptr); });
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0012: syntax error."});
    EXPECT_TRUE(state.segments.simulationCommands.empty());
}

} // namespace
} // namespace assembler
