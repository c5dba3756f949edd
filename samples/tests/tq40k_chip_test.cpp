// The TQ40K sample chip description: it compiles without a message and its
// instructions take every line form that the Lu compiler's TQ40K code writes
// outside the macros, with the old word rule of a real assembly.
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
        {"\tPAGE0", {0x008}},
        {"\tPAGE1\t", {0x009}},
        {"\tPAGE7", {0x00F}},
        {"\tINCA", {0x015}},
        {"\tRET1", {0x011}},
        {"\tMOV\tA\t#0101B", {0x045}},
        {"\tMOV\tA #1001B", {0x049}},
        {"\tMOV\tA\tMRX", {0x021, 0x00F}},
        {"\tAND\tA\tMRX", {0x022, 0x00F}},
        {"\tMOV\tA\tM3", {0x053}},
        {"\tMOV\tA\tTrigState2", {0x051}},
        {"\tMOV\tA\tP1", {0x056}},
        {"\tMOV\tM15\tA", {0x06F}},
        {"\tMOV\tTEMPO\tA", {0x060}},
        {"\tMOV\tEventFlag\tA", {0x064}},
        {"\tMOV\tENTER_B A", {0x060}},
        {"\tOR\tA\tM2", {0x072}},
        {"\tOR\t A ENTER_B", {0x070}},
        {"\tAND\tA\tTEMP4", {0x084}},
        {"\tXOR\tA\tM1", {0x091}},
        {"\tMOV\tTrigState1\tIDLE1", {0x030, 0x000}},
        {"\tMOV\tTrigState2\tIDLE2", {0x031, 0x001}},
        {"\tMOV\tBGROUND2\t#0000B", {0x020, 0x030}},
        {"\tMOV\tP1_GO1\t#0100B", {0x020, 0x044}},
        {"\tCAJE\t#0010B\t@@_IDLE_PATH", {0x224, 0x234}},
        {"\tCAJE\tM3\t@@_IDLE_PATH", {0x334, 0x234}},
        {"\tCAJE\t#1111B\t@@TR3R_1", {0x2F4, 0x234}},
        {"\tJMP\t@@SCANKEY1", {0x184, 0x234}},
        {"\tCALL1\t@@CHK_VOC1", {0x194, 0x234}},
        {"\tCALL2\t@@SCANKEY1", {0x1A4, 0x234}},
        {"\tCALL3\t@@_4MS", {0x1B4, 0x234}},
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
