#include "layer_command_encoder.h"
#include "lu_test_support.h"

#include "platform/paths.h"

namespace lubrik::testing {
namespace {

class PathChecksTest : public CompilerTest {
protected:
    // The program folder holds the command list file of the installation.
    PathChecksTest() : programFolder_(platform::ProgramFolder())
    {
        // The program folder is a process-wide setting, so the old one is saved in the initializer
        // list before this call replaces it.
        platform::SetProgramFolder(scratch.Path());
        WriteFile(scratch / "CmdList.cfg", "ppdac,\tPPDAC_ON\n");
        compiler.SetCommandEncoder(&encoder);
    }
    // Runs before the base class deletes its scratch folder, so the setting does not outlive the
    // folder it names.
    ~PathChecksTest() override { platform::SetProgramFolder(programFolder_); }

    // The base script's device and keys with these input states, paths and further sections.
    int CompileWith(const std::string& paths, const std::string& more = "")
    {
        return Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[PATHS]\n" + paths + more);
    }

    // One entry a command in list order, across the sections. A token that only opens a bracket
    // group shows up as an empty code.
    std::vector<std::string> Codes()
    {
        std::vector<std::string> codes;
        for (const CCommand& command : compiler.GetCommandList())
            codes.push_back(std::string(command.code));
        return codes;
    }

    LayerCommandEncoder encoder;

private:
    std::filesystem::path programFolder_;
};

TEST_F(PathChecksTest, BracketGroupsAreTranslatedOnceOnTheirLastToken)
{
    ASSERT_EQ(CompileWith("INIT:P1?[0X/1X]:[PATH1 PATH2] END\nPATH1:END\nPATH2:END"), 0)
        << ::testing::PrintToString(Errors());
    // The space inside the second bracket splits the group into two tokens. The encoder still gets
    // it once, rejoined with '/' as if it had been written that way.
    EXPECT_EQ(encoder.groups, (std::vector<std::string>{"P1?[0X/1X]:[PATH1/PATH2]", "END", "END", "END"}));
    // The first token's code stays empty and the last one carries the whole group: kind 0x0C,
    // length 0x0F for the 15 operand bytes, 17 in all. P2 and P3 are the places of PATH1 and PATH2
    // in the path list, after INIT.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"", std::string("\x0C\x0FP1@0X1X@\x02P2@P3@", 17), "\x07\xFF",
                                                 "\x07\xFF", "\x07\xFF"}));
}

TEST_F(PathChecksTest, CheckTexts)
{
    const std::string dacText = "error LU0159: PPDAC or DAC are not defined, it will not give off any sound by IC. "
                                "Please set the command \"PPDAC\" or \"DAC\" before wave file playing.";
    struct Case {
        const char* script;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        {"INIT:END\nOPEN:END [A", {{9, "error LU0060: '[' and ']' are not matched."}}},
        {"INIT:END\nOPEN:END {B [A", {{9, "error LU0061: '{' and '}' are not matched."}}},
        {"INIT:LOCATE_A END\nSECOND:LOCATE_A JUMP_LOCATE_A",
         {{9, "error LU0167: Redefinition of label name \"A\"."}}},
        {"INIT:END\nEMPTY:", {{9, "error LU0123: Expect command in path \"EMPTY\"."}}},
        {"INIT:END\n{BG}P:END STOP TAIL", {{9, "error LU0124: \"STOP\" cannot be used in background path."}}},
        {"INIT:END\nFORE:STOP", {}},
        {"INIT:END\n[OUTPUT_STATES]\nLED:END V1.WAV V1.WAV V1.WAV\nDARK:\n[FILES]\nV1.WAV",
         {{10, "error LU0065:Sound command and stop command are not supported in [output_states] section."},
          {11, "error LU0064: Expect command after label \"DARK\" in [output_states] section."}}},
        {"INIT:END\nM1:END\n[MACROS]\nM1:CALLM CALLM\nM2:",
         {{11, "error LU0169: Nested macro command \"CALLM\"in [Macros] section."},
          {11, "error LU0170: Macro name \"M1\" already defined in [path] section."},
          {12, "error LU0168: No command in macros state \"M2\"."}}},
        {"START:END", {{0, "error LU0122: Undefined \"init:\" path."}}},
    };
    // Gives the encoder a code for CALLM, which the nested macro row needs.
    encoder.extraCodes["CALLM"] = "*\x01M";
    for (const Case& c : cases) {
        CompileWith(c.script);
        EXPECT_EQ(Errors(), c.errors) << c.script;
    }
    // Written out in full because CompileWith always selects TQ40K_12, which does not ask for a
    // sound output command. Adding PPDAC to the path is enough to clear the error.
    const std::string sixteenPins = "[DEVICE]\nTQ40K_16A\n[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nINIT:END";
    Compile(sixteenPins);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, dacText}}));
    EXPECT_EQ(Compile(sixteenPins + " PPDAC"), 0) << ::testing::PrintToString(Errors());
}

TEST_F(PathChecksTest, BracketLeftOpenEndsWithItsOwnBlock)
{
    struct Case {
        const char* script;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        {"[MACROS]\nM1:END [A\n[PATHS]\nINIT:END", {{6, "error LU0060: '[' and ']' are not matched."}}},
        {"[MACROS]\nM1:END {A\n[PATHS]\nINIT:END", {{6, "error LU0061: '{' and '}' are not matched."}}},
        {"[WAVEMARK]\nE1:END\n&[A\n[PATHS]\nINIT:END", {{7, "error LU0060: '[' and ']' are not matched."}}},
        // Blocks of several lists, each left open in a later record of its list.
        {"[MACROS]\nM1:END\nM2:END [A\n[PATHS]\nINIT:END\nP2:END {B\nP3:END",
         {{7, "error LU0060: '[' and ']' are not matched."}, {10, "error LU0061: '{' and '}' are not matched."}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compile(std::string("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=1\n") + c.script +
                          "\n[INPUT_STATES]\nIDLE:X"),
                  static_cast<int>(c.errors.size()))
            << c.script;
        EXPECT_EQ(Errors(), c.errors) << c.script;
        // The path after the open bracket is still translated on its own.
        EXPECT_EQ(Codes().back(), "\x07\xFF") << c.script;
    }
}

// Also from continuation lines, lines that preparing changed (tabs, lower
// case) and the commands of other sections, in the order of the commands.
TEST_F(PathChecksTest, LocateLabelsAreCollectedWhereTheyStand)
{
    // The jump to D defines no label, and X stands in a comment, so neither is collected. The
    // lower-case locate_e comes out as E.
    ASSERT_EQ(CompileWith("INIT:LOCATE_A P1?[0000]:[LOCATE_B/LOCATE_C] JUMP_LOCATE_D\n\t& locate_e\tEND ; LOCATE_X\n"
                          "NEXT:END\n[OUTPUT_STATES]\nLAMP:END\n&LOCATE_F"),
              0)
        << ::testing::PrintToString(Errors());
    std::vector<std::string> labels;
    for (const CTextItem& label : compiler.GetLabelList())
        labels.push_back(label.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C", "E", "F"}));
}

TEST_F(PathChecksTest, FrequencyRateLastsUntilTheCommandsOfAnotherListStart)
{
    // The rate set in INIT still holds in NEXT, a later record of the same list, but not in the
    // wave mark's list.
    ASSERT_EQ(CompileWith("INIT:FREQ=8K V1.WAV\nNEXT:V1.WAV\n[WAVEMARK]\nE1:V1.WAV\n[FILES]\nV1.WAV"), 0)
        << ::testing::PrintToString(Errors());
    const std::string rate8 = std::string("\x09\x01\x08\x06V1.WAV", 10);
    const std::string noRate = std::string("\x09\x02\xFF\x06V1.WAV", 10);
    // In the codes above, the third byte is 8 where the rate holds and 0xFF where none is set. The
    // F of the FREQ code is written \x46 because a plain F after \x03 would be read as part of
    // that escape.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"\x0F\x03\x46@8", rate8, rate8, noRate}));
}

TEST_F(PathChecksTest, BackgroundOutputStatesAreNumberedOnFirstUse)
{
    ASSERT_EQ(CompileWith("INIT:{A}O {B}O {A}O {BG}P\n{BG}P:END\n[OUTPUT_STATES]\n{A}O:END\n{B}O:END"), 0)
        << ::testing::PrintToString(Errors());
    // {A}O gets 1 and {B}O gets 2 as they first appear; the second {A}O reuses 1.
    EXPECT_EQ(Codes()[0], std::string("\x15\x01\x01", 3));
    EXPECT_EQ(Codes()[1], std::string("\x15\x01\x02", 3));
    EXPECT_EQ(Codes()[2], std::string("\x15\x01\x01", 3));
    // The literal is split because B is a hex digit and would otherwise be taken into the \x02
    // escape.
    EXPECT_EQ(Codes()[3], std::string("\x08\x02" "BG", 4));
    // One named value for each state, not for each of the three uses.
    ASSERT_EQ(compiler.GetNamedValueList().size(), 2u);
    EXPECT_EQ(compiler.GetNamedValueList()[1].text, std::string("\x13\x01" "B", 3));
    // Still 1 although {A}O is used twice, so this field is no count of uses.
    EXPECT_EQ(compiler.GetOutputStateList()[0].used, 1);
}

TEST_F(PathChecksTest, TheTwoHundredFiftySixthBackgroundStateStopsTheCompile)
{
    // One use a line: INIT on line 8, then the 255 continuation lines.
    std::string uses;
    std::string states;
    for (int i = 0; i < 256; ++i) {
        uses += (i == 0 ? "INIT:{S" : "\n&{S") + std::to_string(i) + "}O";
        states += "{S" + std::to_string(i) + "}O:END\n";
    }
    EXPECT_EQ(CompileWith(uses + "\n[OUTPUT_STATES]\n" + states), 1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{263, "error LU0116: Maximum 255 background commands in an lu file. "}}));
    // The scratch folder is new for this test, so a missing file means that this compile wrote no
    // output.
    EXPECT_FALSE(std::filesystem::exists(scratch / "OUT.ASM"));
}

} // namespace
} // namespace lubrik::testing
