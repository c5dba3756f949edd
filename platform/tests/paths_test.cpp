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
        {"../lib/defs.inc", root + "/src/../lib/DEFS.INC"}, // the folder as written, the name looked up
        {"..//lib/defs.inc", root + "/src/../lib/DEFS.INC"}, // an empty name dropped
        {"../lib/none.inc", root + "/src/../lib/none.inc"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveUserPath(c.name, base).string(), c.expected) << c.name;
    EXPECT_EQ(ResolveUserPath(root + "\\LIB\\defs.inc", folder / "unused").string(),
              root + "/lib/DEFS.INC");
}

TEST(PathsTest, ForwardSlashesTurnEveryBackslash)
{
    EXPECT_EQ(platform::ToForwardSlashes("..\\Lib\\Defs.inc"), "../Lib/Defs.inc");
    // UTF-8 names: a backslash after a multi-byte character is a separator too.
    EXPECT_EQ(platform::ToForwardSlashes("\xE4\xB8\xAD\\A\\b"), "\xE4\xB8\xAD/A/b");
}

// File names are UTF-8: the ASCII letters of a name fold wherever they stand,
// every other byte must match as it is.
TEST(PathsTest, ResolvesUtf8NamesFoldingOnlyTheirAsciiLetters)
{
    platform::TemporaryFolder folder;
    folder.Write("\xE4\xB8\xAD" "A/DEMO.ASM", "");          // Chinese then a letter
    folder.Write("caf\xC3\xA9 Src/Main File.asm", "");     // accented, with blanks
    folder.Write("\xC3\x89t\xC3\xA9/x.inc", "");           // accented capital
    const std::string root = folder.Path().string();
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"\xE4\xB8\xAD" "a\\demo.asm", root + "/\xE4\xB8\xAD" "A/DEMO.ASM"},
        {"\xE4\xB8\xAD" "A/Demo.Asm", root + "/\xE4\xB8\xAD" "A/DEMO.ASM"},
        {"CAF\xC3\xA9 SRC/main FILE.ASM", root + "/caf\xC3\xA9 Src/Main File.asm"},
        {"\xC3\x89T\xC3\xA9\\X.INC", root + "/\xC3\x89t\xC3\xA9/x.inc"},
        // Only ASCII folds: an accented letter in another case is another name.
        {"CAF\xC3\x89 SRC/main file.asm", root + "/CAF\xC3\x89 SRC/main file.asm"},
        {"\xC3\xA9t\xC3\xA9/x.inc", root + "/\xC3\xA9t\xC3\xA9/x.inc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveUserPath(c.name, folder.Path()).string(), c.expected) << c.name;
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
