/*
 * Tests the project file's lists against real files in a temporary folder: what a load accepts,
 * what a save writes, and what stays on disk when a save fails. The fixture builds a small program
 * folder and project folder and points the project at Demo.prj, which each test then writes
 * itself. Message boxes go to a recorder where a test expects them or checks that there are none.
 * Expected files are compared byte for byte, so line ends, section order and quotes count as well.
 */
#include "project/project_file.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "testsupport/rename_fault.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is shared by the whole process, so the old one is kept here and put
        // back in TearDown for later tests.
        previousProgramFolder = platform::ProgramFolder();
        platform::SetProgramFolder(folder / "prog");
        // Empty files will do, because loading an item asks just whether its file exists.
        for (const char* file : {"prog/INC/Chip.h", "proj/main.asm", "proj/src/two.asm", "proj/inc/defs.h"})
            folder.Write(file, "");
        SetProjectTarget(project, (folder / "proj/Demo.prj").string());
        project.projectOpen = true;
    }
    void TearDown() override { platform::SetProgramFolder(previousProgramFolder); }
    std::string Full(const char* relative) const { return (folder / relative).string(); }

    platform::TemporaryFolder folder;
    std::filesystem::path previousProgramFolder;
    ProjectLists project;
};

TEST_F(ProjectFileTest, LoadStopsAtTheFirstGapAndKeepsMissingItems)
{
    // Each section ends in a different way. LINK passes the missing file in ITEM_2 but stops at
    // the absent ITEM_4, so ITEM_5 is not read; HEAD stops at its absent ITEM_2; DEPEND stops at
    // once, because an empty ITEM_1 counts as the end.
    folder.Write("proj/Demo.prj", "[LINK]\r\nITEM_1=main.asm\r\nITEM_2=src\\gone.asm\r\nITEM_3=src\\two.asm\r\n"
                                  "ITEM_5=never.asm\r\n[HEAD]\r\nITEM_1=$:INC\\Chip.h\r\nITEM_3=inc\\defs.h\r\n"
                                  "[DEPEND]\r\nITEM_1=\r\nITEM_2=x.asm\r\n");
    platform::ScopedRecordingPresenter recorder;
    LoadProjectLists(project);
    EXPECT_EQ(project.link, (std::vector<std::string>{Full("proj/main.asm"), Full("proj/src/gone.asm"),
                                                      Full("proj/src/two.asm")}));
    EXPECT_EQ(project.head, std::vector<std::string>{Full("prog/INC/Chip.h")});
    EXPECT_TRUE(project.depend.empty());
    ASSERT_EQ(recorder->Messages().size(), 1u);
    EXPECT_EQ(recorder->Messages()[0].text,
              "Can not find the file " + Full("proj/src/gone.asm") + " from project : [LINK] ITEM_2");
    EXPECT_EQ(recorder->Messages()[0].style, unsigned(platform::kMsgIconQuestion));
}

TEST_F(ProjectFileTest, SaveRewritesEachSectionWhole)
{
    // The file has one item more than the new list, so a save that merely overwrote keys would
    // leave ITEM_3 behind. The other two sections must come through unchanged.
    folder.Write("proj/Demo.prj", "[LINK]\r\nITEM_1=main.asm\r\nITEM_2=src\\two.asm\r\nITEM_3=old.asm\r\n"
                                  "[INI]\r\nOPEN_FILE=main.asm\r\n[WATCH_0]\r\nVAR_0=x\r\n");
    project.link = {Full("proj/main.asm"), Full("proj/src/two.asm")};
    project.head = {Full("prog/INC/Chip.h")};
    EXPECT_TRUE(SaveProjectLists(project));
    // LINK keeps its place, HEAD is new and goes to the end, and the empty DEPEND list adds no
    // section.
    EXPECT_EQ(folder.Read("proj/Demo.prj"),
              "[LINK]\r\nITEM_1=main.asm\r\nITEM_2=src\\two.asm\r\n"
              "[INI]\r\nOPEN_FILE=main.asm\r\n[WATCH_0]\r\nVAR_0=x\r\n"
              "[HEAD]\r\nITEM_1=$:INC\\Chip.h\r\n");

    platform::ScopedRecordingPresenter recorder;
    // The copy starts with the expected lists, but each load empties a list before filling it, so
    // equality shows that the items came from the file.
    ProjectLists reread = project;
    LoadProjectLists(reread);
    EXPECT_EQ(reread.link, project.link);
    EXPECT_EQ(reread.head, project.head);
    EXPECT_TRUE(recorder->Messages().empty());
}

// Names with blanks at their ends or in quotes are saved in quotes, so that
// the next load reads them as they were; the section read and written is the
// first of its name in any case, and a later one is left as it stands.
TEST_F(ProjectFileTest, ItemsLoadBackAsTheyWereSaved)
{
    // One pair of quotes is taken off on loading: ""q.asm"" becomes "q.asm" with its quotes, while
    // 'tail.asm ' keeps its last blank. The byte 0x95 is not ASCII and must pass through
    // unchanged.
    folder.Write("proj/Demo.prj", "[link]\r\nitem_1 =\" ma\x95in.asm\"\r\nITEM_2=\"\"q.asm\"\"\r\nITEM_3='tail.asm '\r\n"
                                  "ITEM_4=src\\two.asm\r\n[LINK]\r\nITEM_1=main.asm\r\n");
    platform::ScopedRecordingPresenter recorder;
    LoadProjectLists(project);
    const std::vector<std::string> loaded{Full("proj/ ma\x95in.asm"), Full("proj/\"q.asm\""), Full("proj/tail.asm "),
                                          Full("proj/src/two.asm")};
    EXPECT_EQ(project.link, loaded);

    EXPECT_TRUE(SaveProjectLists(project));
    // The header keeps its spelling [link], the keys are written anew as ITEM_n, and the single
    // quotes become double ones.
    EXPECT_EQ(folder.Read("proj/Demo.prj"),
              "[link]\r\nITEM_1=\" ma\x95in.asm\"\r\nITEM_2=\"\"q.asm\"\"\r\nITEM_3=\"tail.asm \"\r\n"
              "ITEM_4=src\\two.asm\r\n[LINK]\r\nITEM_1=main.asm\r\n");
    ProjectLists reread = project;
    LoadProjectLists(reread);
    EXPECT_EQ(reread.link, loaded);
}

// Each save is one replacement of the whole file: whichever write fails, the
// project file keeps the bytes of the last save that succeeded.
TEST_F(ProjectFileTest, AFailedSaveLeavesTheFileAsItWas)
{
    const std::string before = "[LINK]\r\nITEM_1=main.asm\r\nITEM_2=src\\two.asm\r\n[INI]\r\nOPEN_FILE=main.asm\r\n";
    folder.Write("proj/Demo.prj", before);
    // The new lists shorten LINK and add HEAD, so a save done by halves would show in the bytes.
    project.link = {Full("proj/main.asm")};
    project.head = {Full("proj/inc/defs.h")};
    platform::ScopedRecordingPresenter recorder;
    {
        // The first rename fails. A count of 1 shows that all three sections went through a single
        // replacement.
        testsupport::ScopedRenameFault fault(1);
        EXPECT_FALSE(SaveProjectLists(project));
        EXPECT_EQ(fault.Renames(), 1);
    }
    EXPECT_EQ(folder.Read("proj/Demo.prj"), before);

    std::string saved;
    {
        // Now the first rename succeeds and the second fails, so the file must keep the result of
        // the first save and not go back to its earliest text.
        testsupport::ScopedRenameFault fault(2);
        EXPECT_TRUE(SaveProjectLists(project));
        saved = folder.Read("proj/Demo.prj");
        EXPECT_EQ(saved, "[LINK]\r\nITEM_1=main.asm\r\n[INI]\r\nOPEN_FILE=main.asm\r\n[HEAD]\r\nITEM_1=inc\\defs.h\r\n");
        EXPECT_FALSE(SaveProjectSection(project, {}, "LINK")); // the second write of the run fails
        EXPECT_EQ(fault.Renames(), 2);
    }
    EXPECT_EQ(folder.Read("proj/Demo.prj"), saved);
    // One message for each of the two failed saves; the successful one shows none.
    ASSERT_EQ(recorder->Messages().size(), 2u);
    EXPECT_NE(recorder->Messages()[0].text.find("Input/output error"), std::string::npos)
        << recorder->Messages()[0].text;
    // The four entries are Demo.prj, main.asm, src and inc; the iterator does not go down into the
    // folders.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "proj"), {}), 4); // no temporary left
}

TEST_F(ProjectFileTest, AReadOnlyProjectFileIsNotReplaced)
{
    const std::string before = "[LINK]\r\nITEM_1=main.asm\r\n";
    folder.Write("proj/Demo.prj", before);
    // On POSIX systems a rename needs write permission on the folder, not on the file it replaces,
    // so the file's own mode would not stop the replacement by itself.
    std::filesystem::permissions(folder / "proj/Demo.prj", std::filesystem::perms(0444));
    project.link = {Full("proj/main.asm"), Full("proj/src/two.asm")};
    platform::ScopedRecordingPresenter recorder;
    EXPECT_FALSE(SaveProjectLists(project));
    EXPECT_EQ(folder.Read("proj/Demo.prj"), before);
    // A single message, because the three lists are saved in one step.
    ASSERT_EQ(recorder->Messages().size(), 1u);
    EXPECT_EQ(recorder->Messages()[0].text,
              Full("proj/Demo.prj") + "\n\nThe file is read-only. You must save to a different filename.");
}

} // namespace
} // namespace shell
