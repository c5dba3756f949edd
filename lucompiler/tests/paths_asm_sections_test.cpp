/*
 * Compiles small scripts and checks what the [PATHS] and [ASM] sections leave behind: error texts,
 * path records and macro bodies with rewritten labels. A path record holds the first and last
 * number of its commands in one shared command list, and a macro record does the same for the list
 * of assembler lines. These numbers start at 1, and an empty range ends one below its start.
 */
#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

using PathsAsmSectionsTest = CompilerTest;

TEST_F(PathsAsmSectionsTest, ErrorTexts)
{
    struct Case {
        const char* section; // the first cases go on with the base script's [PATHS]
        std::vector<std::string> errors;
    } const cases[] = {
        {"K1 V1", {"error LU0049: Expect label name in [paths] section."}},
        {"{BG}Q:CMD1", {"error LU0050: Invalid path name \"{BG}Q\" in [paths] section."}},
        {"INIT:STOP", {"error LU0051: Redefinition of path \"INIT\" in [paths] section."}},
        {"X:END", {"error LU0051: Redefinition of path \"X\" in [paths] section."}},
        {"[ASM]\nBEEP:", {"error LU0052: Incorrect macro definition \"BEEP:\": expected format \"asm_xxx\"."}},
        {"[ASM]\nASM_:", {"error LU0052: Incorrect macro definition \"ASM_:\": expected format \"asm_xxx\"."}},
        {"[ASM]\nASM_BEEP\nEND_BEEP\nASM_BEEP:", {"error LU0053: Redefinition of \"BEEP\" in [asm] section."}},
        {"[ASM]\nASM_BEEP\nEND_OTHER\nASM_TONE\nEND_BEEP",
         {"error LU0054: Invalid end mark for macro \"BEEP\".",
          "error LU0055: Unfinished macro \"BEEP\": expect \"END_XXX\"."}},
    };
    // The whole list of texts is compared, so a follow-up error fails a case too. In the last case
    // END_OTHER and ASM_TONE both fall inside the open BEEP, and END_BEEP adds no third error.
    for (const Case& c : cases) {
        Compile(kBaseScript + c.section);
        EXPECT_EQ(ErrorTexts(), c.errors) << c.section;
    }
}

TEST_F(PathsAsmSectionsTest, PathsRecordRangesBackgroundAndContinuations)
{
    Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nIDLE:K1 X X X\n"
            "[PATHS]\n{FAST}P:V1\n  K1:V1 V2\n&V3\n{BG}P :SPIN\nLOOP:");
    // Without an init path that is the one path error, however empty LOOP is.
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "error LU0122: Undefined \"init:\" path."}}));
    // V1 is command 1, the continued K1 line holds 2 to 4, SPIN is 5, and LOOP, without commands,
    // gets 6 to 5. The {NAME}P form stores NAME alone and sets the flag.
    std::vector<std::tuple<std::string, int, int, int, int>> paths;
    for (const CPath& p : compiler.GetPathList())
        paths.emplace_back(p.name, p.first, p.last, p.line, p.flags);
    EXPECT_EQ(paths, (std::vector<std::tuple<std::string, int, int, int, int>>{
                         {"FAST", 1, 1, 8, 1}, {"K1", 2, 4, 9, 0}, {"BG", 5, 5, 11, 1}, {"LOOP", 6, 5, 12, 0}}));
    EXPECT_EQ(compiler.CurrentLabel(), "LOOP");
    EXPECT_EQ(compiler.GetCommandList()[1].column, 6); // V1 of "  K1:V1": line column 3 + offset 3
    // The answer is a 1-based position, 0 for an unknown name, and -1 for X, which no path here
    // defines. Case matters.
    EXPECT_EQ(compiler.FindPath("K1"), 2);
    EXPECT_EQ(compiler.FindPath("X"), -1);
    EXPECT_EQ(compiler.FindPath("k1"), 0);
}

TEST_F(PathsAsmSectionsTest, AsmMacroBodiesGetLocalLabels)
{
    // Jump targets and line labels get the prefix @@_BEEP_, which keeps them apart from the same
    // names in another macro. DONE gets it without being defined in the body; CALL1, SUB and EXTRA
    // stay as written.
    ASSERT_EQ(Compile(kBaseScript + "[ASM]\nASM_BEEP:\nL1: JMP L1\nCAJE A,#1 L2 CALL1 SUB\n"
                                    "NOP\nL2: MOV A , #1\nCJP2 DONE EXTRA\nEND_BEEP\nASM_TONE\nEND_TONE"),
              0)
        << ::testing::PrintToString(Errors());
    std::vector<std::string> lines;
    for (const CTextItem& line : compiler.GetAsmLineList())
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "@@_BEEP_L1:\tJMP\t@@_BEEP_L1\n",
                         "\tCAJE\tA,#1\t@@_BEEP_L2\tCALL1\tSUB\n",
                         "\tNOP\n",
                         "@@_BEEP_L2:\tMOV\tA\t,\t#1\n",
                         "\tCJP2\t@@_BEEP_DONE\tEXTRA\n",
                     }));
    const auto& macros = compiler.GetAsmMacroList();
    ASSERT_EQ(macros.size(), 2u);
    EXPECT_EQ(std::make_tuple(macros[0].name, macros[0].firstLine, macros[0].lastLine),
              std::make_tuple(std::string("BEEP"), 1, 5));
    EXPECT_EQ(std::make_tuple(macros[1].name, macros[1].firstLine, macros[1].lastLine),
              std::make_tuple(std::string("TONE"), 6, 5));
    EXPECT_EQ(compiler.IsAsmMacroName("TONE"), 1);
    EXPECT_EQ(compiler.IsAsmMacroName("L1"), 0);
}

} // namespace
} // namespace lubrik::testing
