/*
 * Compiles a small script and then looks commands up in a cmdlist.cfg placed in the program
 * folder, which the fixture points at the scratch folder. EncodeCmdListCommand turns a name into a
 * blank plus that name, and EmitCmdListCommand takes that code and writes the text listed for it.
 * The list is read once for a compile, so a test writes the file before StartCompile and starts
 * another compile after changing it.
 */
#include "commands/command_list_file.h"
#include "lu_test_support.h"
#include "output/text_output.h"
#include "platform/paths.h"

namespace lubrik::testing {
namespace {

class CommandListFileTest : public CompilerTest {
protected:
    // The old program folder is saved before the body replaces it. The setting outlives the test,
    // so the destructor has to put it back for whatever runs next.
    CommandListFileTest() : programFolder_(platform::ProgramFolder()) { platform::SetProgramFolder(scratch.Path()); }
    ~CommandListFileTest() override { platform::SetProgramFolder(programFolder_); }

    // A fresh compile, so the file is read anew.
    void StartCompile() { ASSERT_EQ(Compile(kBaseScript), 0) << ::testing::PrintToString(Errors()); }

private:
    std::filesystem::path programFolder_;
};

TEST_F(CommandListFileTest, ListedCommandsEncodeAndWriteTheirText)
{
    // Covers the line forms: a comment line, an empty line, leading blanks, and written-out \t and
    // \n that become a tab and a line break. The text after the semicolon is dropped, but the
    // blank before it stays.
    WriteFile(scratch / "cmdlist.cfg", "// installation commands\r\n"
                                       "\r\n"
                                       "   ppdac,\t \\tPPDAC_ON ; switches the DAC on\r\n"
                                       "Beep, \\tCALL\\tBEEP\\n\\tNOP\n"
                                       "beep,\tSECOND\n"
                                       "LEDS ,\tNEVER\r");
    StartCompile();
    std::string code;
    // The result is the length of the code: one blank plus the five letters of PPDAC makes 6. Zero
    // means that the name is not listed.
    EXPECT_EQ(EncodeCmdListCommand(4, "PPDAC", code), 6);
    EXPECT_EQ(code, " PPDAC");
    EXPECT_TRUE(Context().command.dacCommandSeen);
    EXPECT_EQ(EncodeCmdListCommand(4, "BEEP", code), 5);
    EXPECT_EQ(EncodeCmdListCommand(4, "LEDS", code), 0); // the name holds its blank
    EXPECT_EQ(EncodeCmdListCommand(4, "OTHER", code), 0);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());

    StringOutput out;
    EXPECT_EQ(EmitCmdListCommand(" PPDAC", out), 1);
    // BEEP is listed twice when case is ignored, and the first entry wins: SECOND does not show up
    // in the output.
    EXPECT_EQ(EmitCmdListCommand(" beep", out), 1);
    EXPECT_EQ(EmitCmdListCommand(" OTHER", out), 0);
    EXPECT_EQ(out.Text(), "\tPPDAC_ON \n\tCALL\tBEEP\n\tNOP\n");
}

TEST_F(CommandListFileTest, MissingOrMalformedFile)
{
    StartCompile();
    std::string code;
    // The first argument is the script line that an error is reported at. Both lookups report the
    // missing file, at 7 and 8, while the emit call below just returns 0 and adds no error.
    EXPECT_EQ(EncodeCmdListCommand(7, "PPDAC", code), 0);
    EXPECT_EQ(EncodeCmdListCommand(8, "PPDAC", code), 0);
    StringOutput out;
    EXPECT_EQ(EmitCmdListCommand(" PPDAC", out), 0);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{7, "error LU0099: Failed to open file \"cmdlist.cfg\"."},
                                                 {8, "error LU0099: Failed to open file \"cmdlist.cfg\"."}}));

    WriteFile(scratch / "CmdList.cfg", "FIRST,\tONE\nBROKEN LINE\nSECOND,\tTWO\n");
    StartCompile();
    EXPECT_EQ(EncodeCmdListCommand(3, "FIRST", code), 6);
    // FIRST stands before the broken line and is still found without an error. SECOND stands after
    // it and is out of reach, so the lookup ends at the broken line and reports it.
    EXPECT_EQ(EncodeCmdListCommand(3, "SECOND", code), 0);
    EXPECT_EQ(EncodeCmdListCommand(4, "ZERO", code), 0); // no name begins so: the file is still at fault
    const std::string malformed = "error LU0100: Incorrect command in \"cmdlist.cfg\" file.";
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{3, malformed}, {4, malformed}}));
}

TEST_F(CommandListFileTest, LongLinesAreReadInPieces)
{
    // 511 characters make one piece; the rest of the line is a line of its own.
    WriteFile(scratch / "CmdList.cfg", "A," + std::string(509, 'x') + "TAIL,\tREST\n");
    StartCompile();
    std::string code;
    EXPECT_EQ(EncodeCmdListCommand(1, "TAIL", code), 5);
    StringOutput out;
    EXPECT_EQ(EmitCmdListCommand(" A", out), 1);
    // The name and its comma take 2 of the 511 characters, which leaves 509 for the text.
    EXPECT_EQ(out.Text(), std::string(509, 'x') + "\n");
}

} // namespace
} // namespace lubrik::testing
