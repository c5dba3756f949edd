#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

using SectionSplitterTest = CompilerTest;

TEST_F(SectionSplitterTest, SectionStructureErrors)
{
    struct Case {
        const char* script;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        // Section names in small letters are section lines; with more text they are content.
        {"[device]\nTQ40K_12\n[key]\nDIRECT=4\n[input_states]\nI:X X X X\n[paths]\nINIT:END\n[RANDOM] X", {{9, "error LU0049: Expect label name in [paths] section."}}},
        {"K1:V1\n", {{1, "K1:V1 is located in unknown session."},
                     {1, "error LU0016:\"[DEVICE]\" section must be defined in LU file."},
                     {1, "error LU0016:\"[KEY]\" section must be defined in LU file."},
                     {1, "error LU0016:\"[INPUT_STATES]\" section must be defined in LU file."},
                     {1, "error LU0016:\"[PATHS]\" section must be defined in LU file."}}},
        // A section given again after content: every line up to the next section is orphaned.
        {"[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n[KEY]\nSCAN=8\nDEBOUNCE=3\n[RANDOM]\nRAND0=1",
         {{9, "error LU0019: Redefinition of \"[KEY]\" section."},
          {10, "SCAN=8 is located in unknown session."},
          {11, "DEBOUNCE=3 is located in unknown session."}}},
        // Given twice with nothing between it is accepted.
        {"[DEVICE]\n[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END", {}},
        {"[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n[CORE]\nA.ASM\nB.ASM",
         {{11, "[CORE] session only access one parameter."}}},
        {"[DEVICE]\nTQ40K_12\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n\n; trailing comment",
         {{6, "error LU0016:\"[KEY]\" section must be defined in LU file."}}},
        {"[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n[ASM]\nASM_BEEP\nNOP",
         {{11, "error LU0017: No end mark in macro \"BEEP\": expect \"END_XXX\"."}}},
        {"", {{0, "error LU0016:\"[DEVICE]\" section must be defined in LU file."},
              {0, "error LU0016:\"[KEY]\" section must be defined in LU file."},
              {0, "error LU0016:\"[INPUT_STATES]\" section must be defined in LU file."},
              {0, "error LU0016:\"[PATHS]\" section must be defined in LU file."}}},
    };
    for (const Case& c : cases) {
        Compile(c.script);
        EXPECT_EQ(Errors(), c.errors) << c.script;
    }
}

TEST_F(SectionSplitterTest, OneLineSectionsKeepTheirFirstWord)
{
    ASSERT_EQ(Compile(kBaseScript + "[CORE]\ncore.asm extra\n[INSTRUMENT_FILE]\nins.txt"), 0) << ::testing::PrintToString(Errors());
    EXPECT_EQ(Context().coreFileText, "CORE.ASM");
    EXPECT_EQ(Context().instrumentFileText, "INS.TXT");
}

} // namespace
} // namespace lubrik::testing
