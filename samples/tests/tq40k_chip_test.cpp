// The TQ40K sample chip description: it compiles without a message, its
// instructions take every line form that the Lu compiler's TQ40K code writes
// outside the macros, with the old word rule of a real assembly, and its
// I/O registers end with the program counter.
#include "assembler/io_names.h"
#include "sample_chip_fixture.h"

namespace assembler {
namespace {

using testing::SampleChipFixture;

TEST(TQ40KChip, CompilesWithoutMessages)
{
    std::vector<std::string> messages;
    testing::CompileSampleChip("TQ40K.SYM", messages);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

class TQ40KChipTest : public ::testing::Test, public SampleChipFixture {
protected:
    TQ40KChipTest() : SampleChipFixture("TQ40K.SYM", "TQ40K12S") {}

    void DefineLabels(uint32_t value)
    {
        SampleChipFixture::DefineLabels({"@@SCANKEY1", "@@_IDLE_PATH", "@@TR3R_1", "@@CHK_VOC1", "@@_4MS"}, value);
    }
};

TEST_F(TQ40KChipTest, EveryGeneratedInstructionFormAssembles)
{
    struct Case {
        std::string line; // as the generator writes it, without the line feed
        std::vector<uint16_t> words;
    };
    const std::vector<Case> cases = {
        {"\tPAGE0", {0x058}},
        {"\tPAGE1\t", {0x059}},
        {"\tPAGE7", {0x05F}},
        {"\tINCA", {0x054}},
        {"\tRET1", {0x050}},
        {"\tMOV\tA\t#0101B", {0x045}},
        {"\tMOV\tA #1001B", {0x049}},
        {"\tMOV\tA\tMRX", {0x321, 0x00F}},
        {"\tAND\tA\tMRX", {0x322, 0x00F}},
        {"\tMOV\tA\tM3", {0x383}},
        {"\tMOV\tA\tTrigState2", {0x381}},
        {"\tMOV\tA\tP1", {0x386}},
        {"\tMOV\tM15\tA", {0x39F}},
        {"\tMOV\tTEMPO\tA", {0x390}},
        {"\tMOV\tEventFlag\tA", {0x394}},
        {"\tMOV\tENTER_B A", {0x390}},
        {"\tOR\tA\tM2", {0x3A2}},
        {"\tOR\t A ENTER_B", {0x3A0}},
        {"\tAND\tA\tTEMP4", {0x084}},
        {"\tXOR\tA\tM1", {0x091}},
        {"\tMOV\tTrigState1\tIDLE1", {0x330, 0x000}},
        {"\tMOV\tTrigState2\tIDLE2", {0x331, 0x001}},
        {"\tMOV\tBGROUND2\t#0000B", {0x320, 0x030}},
        {"\tMOV\tP1_GO1\t#0100B", {0x320, 0x044}},
        {"\tCAJE\t#0010B\t@@_IDLE_PATH", {0x224, 0x234}},
        {"\tCAJE\tM3\t@@_IDLE_PATH", {0x134, 0x234}},
        {"\tCAJE\t#1111B\t@@TR3R_1", {0x2F4, 0x234}},
        {"\tJMP\t@@SCANKEY1", {0x004, 0x234}},
        {"\tCALL1\t@@CHK_VOC1", {0x014, 0x234}},
        {"\tCALL2\t@@SCANKEY1", {0x024, 0x234}},
        {"\tCALL3\t@@_4MS", {0x034, 0x234}},
    };
    std::vector<uint32_t> starts;
    uint32_t pc = 0x100;
    for (const Case& c : cases) {
        ASSERT_EQ(Assemble(c.line, pc), std::nullopt) << c.line << ::testing::PrintToString(Messages());
        EXPECT_EQ(state.code.programCounter, pc + c.words.size()) << c.line;
        starts.push_back(pc);
        pc = state.code.programCounter;
    }
    DefineLabels(0x1234);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<uint16_t> words;
        for (uint32_t at = starts[i]; at < starts[i] + cases[i].words.size(); ++at)
            words.push_back(memory->codeWords[at]);
        EXPECT_EQ(words, cases[i].words) << cases[i].line;
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// The register group's default name "PC" is I/O register 55, where the
// debugger finds the program counter.
TEST_F(TQ40KChipTest, IoRegistersArePortsAndTheProgramCounter)
{
    std::vector<std::string> expected(56);
    for (int port = 0; port < 8; ++port)
        expected[port] = "P" + std::to_string(port);
    expected[55] = "PC";
    EXPECT_EQ(BuildIoNameTable(state.instructionSet).namesByNumber, expected);
}

TEST_F(TQ40KChipTest, StatementsOutsideTheChipAreRefused)
{
    for (const char* line : {"\tMOV\tA\t#16", "\tMOV\tA", "\tPAGE1\tA", "\tCAJE\t#0001B", "\tJMP", "\tMOV\tM1\tM2"}) {
        host.located.clear();
        EXPECT_NE(Assemble(line, 0x100), std::nullopt) << line;
        EXPECT_EQ(state.code.programCounter, 0x100u) << line;
    }
}

} // namespace
} // namespace assembler
