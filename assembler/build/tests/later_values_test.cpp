// Operands whose value becomes known after their statement, on the sample
// chip TQ40K: each lands in the bits where the value would have gone had it
// been known at once, wherever the instruction places the field.
#include "wired_fixture.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

class LaterValuesTest : public WiredFixture {
protected:
    std::vector<uint16_t> Words(size_t count) const
    {
        return std::vector<uint16_t>(memory->codeWords, memory->codeWords + count);
    }
};

TEST_F(LaterValuesTest, AConstantDefinedAfterItsStatementGivesTheWordsOfOneDefinedBefore)
{
    // The constant's field: in the one word, in the second word of a
    // two-word instruction, above the RAM field there, and above the jump
    // address's high bits in the first word.
    for (const char* form : {"MOV A #X", "SUB A #X", "MOV P2 #X", "MOV M0 #X", "CAJE #X Start", "CAJE X Later"}) {
        ASSERT_TRUE(Build(std::string("X EQU 10\nStart:\n") + form + "\nLater:\nJMP Start\n")) << form;
        const std::vector<uint16_t> before = Words(4);
        ASSERT_TRUE(Build(std::string("Start:\n") + form + "\nLater:\nJMP Start\nX EQU 10\n")) << form;
        EXPECT_EQ(Words(4), before) << form;
        EXPECT_EQ(Errors(), std::vector<std::string>{}) << form;
    }
}

// The value and the offset beside it land in the field together: past the
// field, a value defined after its statement fails as one defined before.
TEST_F(LaterValuesTest, AnOffsetAndAValueDefinedAfterItsStatementAreCheckedTogether)
{
    const std::string over16Bits = "error A0054: error - the value exceeds range(0~0xffff).";
    const struct {
        const char* value;
        std::vector<std::string> errors;
    } cases[] = {{"0xFFFE", {}}, {"0xFFFF", {over16Bits}}};
    for (const auto& c : cases) {
        const std::string definition = std::string("X EQU ") + c.value + "\n";
        const bool built = Build(definition + "Start:\nDW X + 1\nJMP Start\n");
        EXPECT_EQ(Errors(), c.errors) << c.value;
        const std::vector<uint16_t> before = Words(3);
        EXPECT_EQ(Build("Start:\nDW X + 1\nJMP Start\n" + definition), built) << c.value;
        EXPECT_EQ(Errors(), c.errors) << c.value;
        if (built) {
            EXPECT_EQ(Words(3), before) << c.value;
        }
    }
}

} // namespace
} // namespace assembler
