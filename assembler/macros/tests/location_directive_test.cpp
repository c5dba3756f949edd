/*
 * Checks how .ALIGN and ORG move the program counter, by running small sources through the fixture
 * and comparing the counter, the emitted words and the error texts.
 */
#include "macro_layer_fixture.h"

namespace assembler {
namespace {

using LocationDirectiveTest = MacroLayerFixture;

TEST_F(LocationDirectiveTest, AlignRefusesWhatIsNoPowerOfTwo)
{
    const std::string refused = "error A0092: error - only the number \"n power of 2\" can be used.";
    struct Case {
        const char* source;
        uint32_t pc;
        std::vector<std::string> errors;
    };
    // Three words leave the counter at 3, which rounds up to 4; one word rounds up to 65536. The
    // value 1 is refused just like 6, and a refused .ALIGN leaves the counter alone.
    const Case cases[] = {
        {"EMIT 1, 2, 3\n.ALIGN 4\n", 4, {}},
        {"EMIT 1\n.ALIGN 65536\n", 65536, {}},
        {".ALIGN 1\n", 0, {refused}},
        {".ALIGN 6\n", 0, {refused}},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        EXPECT_EQ(state.code.programCounter, c.pc) << c.source;
        EXPECT_EQ(Errors(), c.errors) << c.source;
    }
}

TEST_F(LocationDirectiveTest, OrgMovesTheProgramCounterInTheNewSyntaxOnly)
{
    Assemble("ORG 0x10\nEMIT 1\n");
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0x10, 1}}));
    EXPECT_TRUE(Errors().empty());
    // The third argument selects the old syntax. ORG is refused there, so the word lands at
    // address 0.
    Assemble("ORG 0x10\nEMIT 1\n", {}, true);
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 1}}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0041: error - illegal use of the command."});
}

} // namespace
} // namespace assembler
