// The TM37, TM380 and TM383 sample chip descriptions: each compiles without
// a message and takes every line form that its family's generator writes
// for the sample device outside the macros, tabs and blanks as written.
#include "sample_chip_fixture.h"

namespace assembler {
namespace {

using testing::SampleChipFixture;

// Assembles tables of source lines against three chip descriptions and compares the words left in
// memory with the words listed beside the lines. Each chip takes the common lines, the shared
// TM380 and TM383 lines where its entry asks for them, then its own. The lines are laid end to end
// from 0x100, the jump labels are defined after the last of them, and the words are read back
// after that.
struct Line {
    std::string text;            // as the generator writes it, without the line feed
    // A jump target is split over both words: {0x184, 0x234} stands for 0x1234 as 4 * 0x400 +
    // 0x234.
    std::vector<uint16_t> words; // the words, the jump target at 0x1234
};

// Lines that every family writes.
const std::vector<Line> kCommonLines = {
    {"\tPAGE0", {0x008}},
    {"\tPAGE3\t", {0x00B}},
    {"\tINCA", {0x015}},
    {"\tRET3", {0x013}},
    {"\tMOV\tA\t#0101B", {0x045}},
    {"\tMOV\tA\tMRX", {0x021, 0x00F}},
    {"\tMOV\tTrigState1\tIDLE1", {0x030, 0x000}},
    {"\tMOV\tA\tTrigState1", {0x050}},
    {"\tMOV\tA\tM3", {0x053}},
    {"\tMOV\tM5\tA", {0x065}},
    {"\tCAJE\t#0010B\t@@_P", {0x224, 0x234}},
    {"\tCAJE\tM3\t@@_P", {0x334, 0x234}},
    {"\tJMP\t@@SCANKEY1", {0x184, 0x234}},
    {"\tCALL1\t@@CHK_MDY1", {0x194, 0x234}},
    {"\tCALL2\t@@STOP_PB", {0x1A4, 0x234}},
    {"\tCALL3\t@@STOP_O2", {0x1B4, 0x234}},
};

// Lines of TM380 and TM383, whose registers stand on the same pages.
const std::vector<Line> kTwoNibbleStateLines = {
    {"\tMOV\tTrigState2\tIDLE2", {0x031, 0x001}},
    {"\tAND\tA\tTEMP4", {0x084}},
    {"\tMOV\tTEMP4\t#0010B", {0x020, 0x042}},
    {"\tMOV\tA\tRAND1", {0x051}},
    {"\tMOV\tLOOP\tA", {0x063}},
    {"\tMOV\tOUTLOOP\tA", {0x064}},
    {"\tMOV\tRH\tA", {0x061}},
    {"\tMOV\tTEMPO\tA", {0x060}},
};

struct Family {
    const char* sym;
    const char* device;
    std::vector<Line> lines; // besides the common ones
    bool twoNibbleStates;    // the lines of TM380 and TM383 too
};

// The same text can encode differently per family, so such lines stay out of the common ones: MOV
// TEMP4 #0010B ends in 0x062 on TM37 but in 0x042 on TM380 and TM383.
const Family kFamilies[] = {
    {"TM37.SYM",
     "TM37S6",
     {
         {"\tAND\tA\tTEMP4", {0x086}},
         {"\tMOV\tTEMP4\t#0010B", {0x020, 0x062}},
         {"\tMOV\tA\tRAND1", {0x058}},
         {"\tMOV\tLOOP\tA", {0x069}},
         {"\tMOV\tRH\tA", {0x06B}},
         {"\tMOV\tTEMPO\tA", {0x06A}},
         {"\tMOV\tA\tP3", {0x103}},
         {"\tMOV\tP3\tA", {0x113}},
         {"\tOR\tA\tP3STATE", {0x078}},
         {"\tMOV\tP3S\tA", {0x069}},
         {"\tMOV\tP2_GO1\t#0001B", {0x020, 0x0A1}},
         {"\tMOV\tP3_FV1\t#0001B", {0x020, 0x0E1}},
         {"\tMOV\tBGROUND1\t#0001B", {0x020, 0x011}},
         {"\tMOV\tS_DELAY3\t#1111B", {0x020, 0x07F}},
     },
     false},
    {"TM380.SYM",
     "TM380S8",
     {
         {"\tOR\tA\tP3STATE", {0x078}},
         {"\tMOV\tRH1\tA", {0x063}},
         {"\tMOV\tRL2\tA", {0x066}},
         {"\tMOV\tP3_FV2\t#0100B", {0x020, 0x0A4}},
         {"\tMOV\tP_DELAY1\t#1111B", {0x020, 0x0CF}},
         {"\tMOV\tTEMP5\t#0001B", {0x020, 0x051}},
         {"\tMOV\tTEMP5 #0001B", {0x020, 0x051}},
         {"\tMOV\tA\tRAND2", {0x052}},
         {"\tMOV\tA #1100B", {0x04C}},
         {"\tOR\tA ENTER_B", {0x07B}},
         {"\tMOV\tENTER_B A", {0x06B}},
     },
     true},
    {"TM383.SYM",
     "TM383S16",
     {
         {"\tOR\tA\tP4STATE", {0x073}},
         {"\tMOV\tP4\tA", {0x114}},
         {"\tMOV\tP4S\tA", {0x064}},
         {"\tMOV\tA\tP2", {0x102}},
         {"\tMOV\tP5_FV1\t#0001B", {0x020, 0x091}},
         {"\tMOV\tTEMP5 #0010B", {0x020, 0x052}},
     },
     true},
};

class Tm3xChipTest : public ::testing::TestWithParam<Family> {};

TEST_P(Tm3xChipTest, CompilesAndTakesEveryGeneratedLineForm)
{
    const Family& family = GetParam();
    std::vector<std::string> messages;
    // Compiled here for its messages alone, because the fixture's constructor compiles the
    // description again but keeps the messages in a local variable.
    testing::CompileSampleChip(family.sym, messages);
    EXPECT_EQ(messages, std::vector<std::string>{});

    SampleChipFixture chip(family.sym, family.device);
    std::vector<Line> lines = kCommonLines;
    if (family.twoNibbleStates)
        lines.insert(lines.end(), kTwoNibbleStateLines.begin(), kTwoNibbleStateLines.end());
    lines.insert(lines.end(), family.lines.begin(), family.lines.end());
    std::vector<uint32_t> starts;
    uint32_t pc = 0x100;
    for (const Line& line : lines) {
        // Stops at the first refused line, since the later addresses build on it; nullopt means
        // the statement ran to its end without unwinding.
        ASSERT_EQ(chip.Assemble(line.text, pc), std::nullopt) << line.text << ::testing::PrintToString(chip.Messages());
        EXPECT_EQ(chip.state.code.programCounter, pc + line.words.size()) << line.text;
        starts.push_back(pc);
        // Taken from the assembler and not from the listed count, so a wrong length is reported at
        // its own line and the next line still starts right behind the words written.
        pc = chip.state.code.programCounter;
    }
    // Must follow the loop: DefineLabels looks for symbols that are still undefined, and these
    // exist once a line has referred to them. A name that no line uses would fail there.
    chip.DefineLabels({"@@_P", "@@SCANKEY1", "@@CHK_MDY1", "@@STOP_PB", "@@STOP_O2"}, 0x1234);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<uint16_t> words;
        for (uint32_t at = starts[i]; at < starts[i] + lines[i].words.size(); ++at)
            words.push_back(chip.memory->codeWords[at]);
        EXPECT_EQ(words, lines[i].words) << lines[i].text;
    }
    // Checked last so that messages from defining the labels count too.
    EXPECT_EQ(chip.Messages(), std::vector<std::string>{});
}

// The device name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, Tm3xChipTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.device); });

} // namespace
} // namespace assembler
