/*
 * Checks the passes of REPEAT, FOR and FORC by the lines that SAY records, then malformed openings
 * and LOCAL labels within a pass.
 */
#include "macro_layer_fixture.h"

namespace assembler {
namespace {

using RepeatBlockTest = MacroLayerFixture;

TEST_F(RepeatBlockTest, PassesOfEachBlock)
{
    struct Case {
        const char* source;
        std::vector<std::string> said;
    };
    // An empty list or a count of 0 runs no pass at all, but a comma before '>' adds an empty
    // item: the fourth case says "[]" last. The inner FOR runs afresh in each REPEAT pass.
    const Case cases[] = {
        {"REPEAT 3\n SAY r\nENDM\n", {"r", "r", "r"}},
        {"REPEAT 0\n SAY r\nENDM\nSAY after\n", {"after"}},
        {"FOR x, <>\n SAY x\nENDM\n", {}},
        {"FOR x, <a, <b, c>, !>, >\n SAY [x]\nENDM\n", {"[a]", "[b, c]", "[>]", "[]"}},
        {"FORC ch, <abc>\n SAY ch&ch\nENDM\n", {"aa", "bb", "cc"}},
        {"FORC ch, <>\n SAY ch\nENDM\n", {}},
        {"REPEAT 2\n FOR x, <1, 2>\n SAY x\n ENDM\nENDM\n", {"1", "2", "1", "2"}},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        EXPECT_EQ(Said(), c.said) << c.source;
        EXPECT_TRUE(Errors().empty()) << c.source;
    }
}

TEST_F(RepeatBlockTest, MalformedBlocks)
{
    const std::string badBlock = "error A0135: expected a macro ending symbol, or error macro definition.";
    // Each source lacks one required piece: the name, the comma, a bracket, a clean line end or
    // the ENDM. All give the same single message.
    for (const char* source : {"FOR <a>\nENDM\n", "FOR x <a>\nENDM\n", "FOR x, a\nENDM\n", "FOR x, <a\nENDM\n",
                               "FORC x, <ab> more\nENDM\n", "REPEAT 2\n SAY x\n"}) {
        Assemble(source);
        EXPECT_EQ(Errors(), std::vector<std::string>{badBlock}) << source;
    }
}

TEST_F(RepeatBlockTest, LocalLabelsAreFreshInEveryPass)
{
    // Each pass defines its own L, at address 0 and then at 1, and emits that address; a shared
    // label would be defined twice.
    Assemble("REPEAT 2\n LOCAL L\n L: EMIT L\nENDM\n");
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace assembler
