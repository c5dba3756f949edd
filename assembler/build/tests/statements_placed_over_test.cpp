// Statements whose words a later statement replaces, where Code_OverWrite
// lets it (Enable, or Warning that only warns): what stays of each.
#include "wired_fixture.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

class StatementsPlacedOverTest : public WiredFixture, public ::testing::WithParamInterface<bool> {
protected:
    StatementsPlacedOverTest()
    {
        const std::filesystem::path samples = std::filesystem::path(testsupport::kSourceDir) / "samples";
        for (const char* chip : {"TM37", "TM380", "TM383"})
            for (const char* extension : {".SYM", ".H"})
                std::filesystem::copy_file(samples / (std::string(chip) + extension),
                                           programFolder / (std::string(chip) + extension));
        host.overwriteCheck = GetParam();
        host.overwriteWarnings = GetParam();
    }

    std::vector<uint16_t> Words(uint32_t from, uint32_t count) const
    {
        return std::vector<uint16_t>(memory->codeWords + from, memory->codeWords + from + count);
    }
};

// A jump or call target known at its statement (on the chips whose targets
// their field kinds place) stays in the statement's words that a later
// statement leaves, as in the words of a statement none replaces.
TEST_P(StatementsPlacedOverTest, AKnownTargetStaysInTheWordsLeftOfItsStatement)
{
    const char* const devices[] = {"TQ40K12S", "TM37S6", "TM380S8", "TM383S16"};
    const char* const forms[] = {"CAJE #3 $", "JMP $", "JMP L", "JMP L+3", "CALL1 L"};
    for (const char* device : devices) {
        ASSERT_TRUE(Build(" MOV A #3\n", device)) << ::testing::PrintToString(Errors());
        const uint16_t replacing = memory->codeWords[0];
        for (const char* form : forms) {
            SCOPED_TRACE(std::string(device) + ": " + form);
            const std::string body = ".NEW_SYNTAX\n NOP\nL:\n NOP\n NOP\n NOP\n " + std::string(form) + "\n NOP\n";
            ASSERT_TRUE(Build(body, device)) << ::testing::PrintToString(Errors());
            const std::vector<uint16_t> alone = Words(4, 2);
            ASSERT_NE(alone[1], 0);
            ASSERT_TRUE(Build(body + " ORG 4\n MOV A #3\n", device)) << ::testing::PrintToString(Errors());
            EXPECT_EQ(Words(4, 2), (std::vector<uint16_t>{replacing, alone[1]}));
        }
    }
}

// A statement that REPEAT places twice at one address, or a macro that one
// call of another places twice, is two placements of one source line: the
// second replaces the first, whose reference then patches nothing, so the
// words are those of a single placement.
TEST_P(StatementsPlacedOverTest, EachPlacementOfAStatementPatchesOnlyItsOwnWords)
{
    struct Case {
        const char* device;
        std::string twice;
        std::string once;
    };
    const std::string macro = "M MACRO\n JMP Later\n ENDM\n";
    const Case cases[] = {
        {"CHIP DEMO16A", "Start:\n REPEAT 2\n ORG 0\n JMP Later\n ENDM\nLater:\n NOP\n",
         "Start:\n ORG 0\n JMP Later\nLater:\n NOP\n"},
        {"CHIP DEMO16A", " REPEAT 2\n ORG 1\n DW Later\n ENDM\nLater:\n NOP\n", " ORG 1\n DW Later\nLater:\n NOP\n"},
        {"CHIP DEMO16A", macro + "N MACRO\n ORG 0\n M\n ORG 0\n M\n ENDM\n N\nLater:\n NOP\n",
         macro + " ORG 0\n M\nLater:\n NOP\n"},
        {"TQ40K12S", " NOP\n REPEAT 3\n ORG 1\n JMP Later\n ENDM\nLater:\n NOP\n",
         " NOP\n ORG 1\n JMP Later\nLater:\n NOP\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twice);
        ASSERT_TRUE(Build(".NEW_SYNTAX\n" + c.once, c.device)) << ::testing::PrintToString(Errors());
        const std::vector<uint16_t> once = Words(0, 4);
        ASSERT_TRUE(Build(".NEW_SYNTAX\n" + c.twice, c.device)) << ::testing::PrintToString(Errors());
        EXPECT_EQ(Words(0, 4), once);
    }
}

INSTANTIATE_TEST_SUITE_P(CodeOverWrite, StatementsPlacedOverTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Warning" : "Enable"; });

} // namespace
} // namespace assembler
