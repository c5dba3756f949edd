#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

using platform::ResolveUserPath;

TEST(PathsTest, ResolvesEachMissingComponentWithoutRegardToCase)
{
    platform::TemporaryFolder folder;
    folder.Write("lib/DEFS.INC", "");
    folder.Write("src/main.asm", "");
    folder.Write("both/a.inc", "");
    folder.Write("both/A.INC", "");
    std::filesystem::path base = folder / "src";
    const std::string root = folder.Path().string();
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"..\\Lib\\Defs.inc", root + "/src/../lib/DEFS.INC"},
        {"main.asm", root + "/src/main.asm"},
        {"MAIN.ASM", root + "/src/main.asm"},
        {"../both/a.inc", root + "/src/../both/a.inc"}, // exact name beats its case variant
        {"../both/A.INC", root + "/src/../both/A.INC"},
        {"../BOTH/a.Inc", root + "/src/../both/A.INC"}, // several variants: the first in name order
        {"..\\Nope\\x.inc", root + "/src/../Nope/x.inc"}, // nothing matches: the name as asked
        {"..\\LIB\\none.inc", root + "/src/../LIB/none.inc"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveUserPath(c.name, base).string(), c.expected) << c.name;
    EXPECT_EQ(ResolveUserPath(root + "\\LIB\\defs.inc", folder / "unused").string(),
              root + "/lib/DEFS.INC");
}

TEST(PathsTest, ForwardSlashesSpareTheSecondByteOfADoubleByteCharacter)
{
    EXPECT_EQ(platform::ToForwardSlashes("..\\Lib\\Defs.inc"), "../Lib/Defs.inc");
    EXPECT_EQ(platform::ToForwardSlashes("\x95\\\\x\\"), "\x95\\/x/");
}

TEST(PathsTest, FileModifiedTimeOfMissingFileIsNothing)
{
    platform::TemporaryFolder folder;
    EXPECT_FALSE(platform::FileModifiedTime(folder / "none"));
    auto file = folder.Write("x", "1");
    EXPECT_EQ(platform::FileModifiedTime(file), std::filesystem::last_write_time(file));
}

TEST(PathsTest, ProgramFolderIsTheExecutablesFolderUntilSet)
{
    const std::filesystem::path original = platform::ProgramFolder();
    EXPECT_EQ(original, std::filesystem::read_symlink("/proc/self/exe").parent_path());
    platform::SetProgramFolder("/tmp/elsewhere");
    EXPECT_EQ(platform::ProgramFolder(), "/tmp/elsewhere");
    platform::SetProgramFolder(original);
}

} // namespace
