/*
 * Covers the path functions with tables of answers and expected texts. The plain cutting and
 * joining tests need no files, while the tests of relative paths use the fixture, which supplies a
 * known program folder and records messages. Inputs mix both separators, and the expected texts
 * use '/' throughout.
 */
#include "paths/path_parts.h"
#include "program_folder_fixture.h"

namespace {

using namespace shell;

TEST(PathPartsTest, TakesPathsApartAndPutsThemTogether)
{
    // The edge cases matter most here: a path ending in a separator has an empty file name, a dot
    // in a folder is no extension, and removing more levels than there are stops at "/" or at an
    // empty text.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(GetFileNamePart("C:\\A\\b.asm")), "b.asm"},
        {std::string(GetFileNamePart("b.asm")), "b.asm"},
        {std::string(GetFileNamePart("a/b/")), ""},
        {std::string(GetFileNamePart("\xE4\xB8\xAD\\A.asm")), "A.asm"}, // UTF-8 names: every '\' separates
        {ChangeFileExt("/p/src/main.asm", ".LIB"), "/p/src/main.LIB"},
        {ChangeFileExt("x\\y.z.asm", "BIN"), "x/y.z.BIN"},
        {ChangeFileExt("dir.d/file", ".o"), "dir.d/file.o"},
        {ChangeFileExt("a.asm", ""), "a"},
        {ChangeFileExtTo("a.asm", ".LST"), "a.LST"},
        {MakeSubdirPath("/p/src/main.asm", "OBJ", ".LIB"), "/p/src/OBJ/main.LIB"},
        {MakeSubdirPath("main.asm", "OBJ", ".LIB"), "OBJ/main.LIB"},
        {MakeSubdirPath("..\\src\\main.asm", "OBJ", "LIB"), "../src/OBJ/main.LIB"},
        {ConcatPaths("/p\\", "a\\b"), "/p/a/b"},
        {ReplaceFileName("/p/src\\a.asm", "b.inc"), "/p/src/b.inc"},
        {StripDirLevels("/A/B/C/f.asm", 1), "/A/B/"},
        {StripDirLevels("/A/B/C/f.asm", 0), "/A/B/C/"},
        {StripDirLevels("/A/B/C/f.asm", 3), "/"},
        {StripDirLevels("/A/B/C/f.asm", 9), "/"},
        {StripDirLevels("A\\B\\f", 2), ""},
        {StripTrailingBackslash("/p/src/a.asm"), "/p/src"},
        {StripTrailingBackslash("/a.asm"), "/"},
        {StripTrailingBackslash("a.asm"), ""},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(answer, expected);
}

TEST(PathPartsTest, HasExtensionComparesWithoutCase)
{
    EXPECT_TRUE(HasExtension("a.ASM", {".asm", ".inc"}));
    EXPECT_TRUE(HasExtension("a\\b.lu", {"LU"}));
    // Only the last extension, ".bak", is compared.
    EXPECT_FALSE(HasExtension("a.inc.bak", {".inc"}));
    EXPECT_FALSE(HasExtension("a", {".asm"}));
}

TEST_F(ProgramFolderTest, RelativePathsOfModuleFiles)
{
    const std::string prog = Prog();
    struct Case {
        std::string path;
        std::string base;
        std::string expected;
    };
    // The second case differs in case and lacks the final '/', and the third shares only the
    // beginning of a folder's name. Both depend on the base being compared as a whole folder.
    const Case cases[] = {
        {"/p/proj/src/a.asm", "/p/proj/", "src/a.asm"},
        {"/p/proj/src/a.asm", "\\P\\PROJ", "src/a.asm"},
        {"/p/project2/a.asm", "/p/proj", "/p/project2/a.asm"},
        {prog + "LIB/std.inc", "/p/proj/", "\x01LIB/std.inc"},
        {prog + "LIB/std.inc", prog, "LIB/std.inc"}, // the base is tried first
        {"rel\\a.asm", "", "rel/a.asm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeRelativePath(c.path, c.base), c.expected) << c.path << " in " << c.base;
}

TEST_F(ProgramFolderTest, MakeFolderRelativeTakesTheFullPath)
{
    // The ".." is folded before the comparison: the path becomes "/p/proj/a.asm", and "a.asm" is
    // left after the folder.
    std::string inside = "/p/proj/x/../a.asm";
    EXPECT_TRUE(MakeFolderRelative(inside, "/P/Proj"));
    EXPECT_EQ(inside, "a.asm");
    std::string outside = "/q/a.asm";
    EXPECT_TRUE(MakeFolderRelative(outside, "/p/proj"));
    EXPECT_EQ(outside, "/q/a.asm");
    // Lying outside the folder is no error, so no message appears.
    EXPECT_TRUE(messages->Messages().empty());

    std::string empty;
    EXPECT_FALSE(MakeFolderRelative(empty, "/p/proj"));
    // The path goes in front of the text, so an empty one leaves the leading space.
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{" not found in the path"});
}

} // namespace
