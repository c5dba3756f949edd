/*
 * Checks the names formed in the program folder, the lookups on disk and the report when the
 * folder is unknown. The fixture points the program folder at a temporary one, so the expected
 * texts are built from Prog(), which ends with '/'.
 */
#include "paths/program_paths.h"
#include "program_folder_fixture.h"

namespace {

using namespace shell;

TEST_F(ProgramFolderTest, FormsNamesInTheProgramFolder)
{
    const std::string prog = Prog();
    // These cases compare text only; none of the files named here is created.
    const std::pair<std::string, std::string> cases[] = {
        {ProgramFolderText(), prog},
        {ProgramFolderFile("C:\\other\\VARLO40K.INI"), prog + "VARLO40K.INI"},
        {MakeProgramPath("ERRINFO.MSG"), prog + "ERRINFO.MSG"},
        {MakeProgramRelativePath("LIB\\sub\\std.inc"), prog + "LIB/sub/std.inc"},
        {MakeProgramSubPath("", "X16", ""), prog + "X16"},
        {MakeProgramSubPath("", "X16", ".SYM"), prog + "X16.SYM"},
        {MakeProgramSubPath("CHIP", "X16", ""), prog + "CHIP/X16"},
        {MakeProgramSubPath("CHIP", "X16", ".BOL"), prog + "CHIP/X16.BOL"},
        {MakeProgramSubfolderPath("a\\b.inc", "INC"), prog + "INC/a/b.inc"},
        {GetBitFilePath("X16.BIT"), prog + "BIT/X16.BIT"},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(answer, expected);
}

TEST_F(ProgramFolderTest, FindsOnlyReadableFilesWithoutRegardToCase)
{
    folder.Write("Prog/lib/STD.INC", "");
    folder.Write("Prog/Inc/chip/X16.INC", "");
    // A folder with a file's name, to show that a matching name alone is not enough.
    std::filesystem::create_directories(folder / "Prog/folder.inc");
    // The answer has the spelling on disk, not the one asked for.
    EXPECT_EQ(FindInProgramFolder("LIB\\std.inc"), folder / "Prog/lib/STD.INC");
    EXPECT_EQ(FindInProgramFolder("lib/none.inc"), std::nullopt);
    EXPECT_EQ(FindInProgramFolder("folder.inc"), std::nullopt);
    EXPECT_EQ(FindInProgramSubfolder("CHIP\\x16.inc", "INC"), folder / "Prog/Inc/chip/X16.INC");
    // The file lies one folder deeper, in "chip", and lookups don't search below the folder named.
    EXPECT_EQ(FindInProgramSubfolder("x16.inc", "INC"), std::nullopt);
}

TEST_F(ProgramFolderTest, UnknownProgramFolderIsReported)
{
    EXPECT_TRUE(ProgramFolder());
    // An empty path stands for an unknown folder; the fixture's destructor sets the saved one
    // again.
    platform::SetProgramFolder({});
    EXPECT_FALSE(ProgramFolder());
    // Just one message is expected, so the successful check above must have shown none.
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"Can't find VARLO40K.EXE path, please contact Varlo for HELP !!!",
                   "Varlo Developer Studio [0.01]", platform::kMsgOk | platform::kMsgIconQuestion}}));
}

} // namespace
