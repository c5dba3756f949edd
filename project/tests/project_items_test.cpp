/*
 * Checks how a project item's path is shortened for storage and resolved back to a full path. The
 * fixture writes real files below a temporary folder and makes its prog subfolder the program
 * folder. The tests then compare StoredProjectItem and ResolveProjectItem with paths built from
 * that same temporary folder.
 */
#include "project/project_items.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

class ProjectItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the setter overwrites it; TearDown puts it back so that later tests do not
        // run with this test's folder.
        previousProgramFolder = platform::ProgramFolder();
        platform::SetProgramFolder(folder / "prog");
        // The last literal is split after \xAD because the A is a hex digit and would be read as
        // part of the escape.
        for (const char* file : {"prog/INC/Chip.h", "prog/proj/src/Main.asm", "work/proj/a.asm", "elsewhere/b.asm",
                                 "work/\xE4\xB8\xAD" "A/x y.asm"})
            folder.Write(file, "");
    }
    void TearDown() override { platform::SetProgramFolder(previousProgramFolder); }
    std::string Full(const char* relative) const { return (folder / relative).string(); }

    platform::TemporaryFolder folder;
    std::filesystem::path previousProgramFolder;
};

TEST_F(ProjectItemsTest, ItemsAreStoredInTheirShortestFormAndReadBack)
{
    struct Case {
        const char* file;
        const char* projectFolder;
        std::string stored;
    };
    // Chip.h lies outside work/proj/ but under prog, so it takes the $: prefix; elsewhere/b.asm is
    // under neither folder and keeps its full path.
    const Case cases[] = {
        {"work/proj/a.asm", "work/proj/", "a.asm"},
        {"prog/proj/src/Main.asm", "prog/proj/", "src\\Main.asm"}, // project folder tested first
        {"prog/INC/Chip.h", "work/proj/", "$:INC\\Chip.h"},
        {"elsewhere/b.asm", "work/proj/", Full("elsewhere/b.asm")},
        // UTF-8 folder names: the ASCII letters after a Chinese character still fold.
        {"work/\xE4\xB8\xAD" "A/x y.asm", "work/\xE4\xB8\xAD" "a/", "x y.asm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string projectFolder = Full(c.projectFolder);
        std::string stored = StoredProjectItem(Full(c.file), projectFolder);
        EXPECT_EQ(stored, c.stored);
        // In the last case the result has the folder's A as on disk, although projectFolder spells
        // it a.
        EXPECT_EQ(ResolveProjectItem(stored, projectFolder), Full(c.file));
    }
}

TEST_F(ProjectItemsTest, StoredFormsAreReadWithEitherSeparatorAndAnyCase)
{
    std::string projectFolder = Full("prog/proj/");
    // Existing files come back in their on-disk spelling; missing.asm is not created by SetUp, yet
    // still resolves, with its separator converted.
    const std::pair<const char*, const char*> cases[] = {
        {"src/Main.asm", "prog/proj/src/Main.asm"},
        {"SRC\\MAIN.ASM", "prog/proj/src/Main.asm"},
        {"$:inc/chip.H", "prog/INC/Chip.h"},
        {"src\\missing.asm", "prog/proj/src/missing.asm"},
    };
    for (auto [stored, expected] : cases)
        EXPECT_EQ(ResolveProjectItem(stored, projectFolder), Full(expected)) << stored;
}

} // namespace
} // namespace shell
