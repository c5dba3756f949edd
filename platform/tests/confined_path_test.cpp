/*
 * Checks which names ConfinedPath resolves inside a folder and which it refuses because they are
 * absolute, climb out, pass through a link that leads out, or name no entry below the folder.
 */
#include "platform/confined_path.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ConfinedPath, NamesDescendIntoTheFolderAndNothingLeadsOut)
{
    TemporaryFolder root;
    const auto folder = root / "prog";
    root.Write("prog/sub/x.log", "x");
    root.Write("prog/Mixed.TXT", "m");
    root.Write("secret", "s");
    // Two links lead out of prog, one to its parent folder and one to a file there; the third
    // stays inside and must be accepted.
    std::filesystem::create_directory_symlink(root.Path(), folder / "out");
    std::filesystem::create_symlink(root / "secret", folder / "secret.lnk");
    std::filesystem::create_symlink(folder / "Mixed.TXT", folder / "inside.lnk");

    // An expected nullopt means the name is refused. Accepted names show that backslashes separate
    // folders, that case is ignored when finding Mixed.TXT, and that a link inside keeps its own
    // path.
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> expected;
    } cases[] = {
        {"ERRORLOG.TXT", folder / "ERRORLOG.TXT"}, // need not exist
        {"sub\\x.log", folder / "sub/x.log"},
        {"./sub/x.log", folder / "sub/x.log"},
        {"mixed.txt", folder / "Mixed.TXT"},
        {"inside.lnk", folder / "inside.lnk"},
        {"..\\secret", std::nullopt},
        {"sub/../../secret", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\secret", std::nullopt},
        {"C:\\secret", std::nullopt},
        {"out/secret", std::nullopt},
        {"secret.lnk", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfinedPath(folder, c.name), c.expected) << c.name;
}

} // namespace
} // namespace platform
