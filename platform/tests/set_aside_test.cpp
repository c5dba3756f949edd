// Setting a damaged file aside: each copy takes a free name, and none
// replaces an earlier one.
#include "platform/set_aside.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(SetAsideFile, EachCopyTakesTheNextFreeNameAndEarlierOnesStay)
{
    platform::TemporaryFolder folder;
    const fs::path file = folder / "ALL.LC3";
    // A name taken by something that is no copy (a folder) is passed too.
    fs::create_directory(folder / "ALL.LC3.damaged.3");
    const std::vector<std::string> names = {"ALL.LC3.damaged", "ALL.LC3.damaged.2", "ALL.LC3.damaged.4"};
    for (size_t i = 0; i < names.size(); ++i) {
        folder.Write("ALL.LC3", "damage " + std::to_string(i));
        std::string error;
        EXPECT_EQ(platform::SetAsideFile(file, ".damaged", &error), folder / names[i]) << error;
        EXPECT_FALSE(fs::exists(file));
    }
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(folder.Read(names[i]), "damage " + std::to_string(i));
}

TEST(SetAsideFile, AFileThatCannotMoveSaysWhy)
{
    platform::TemporaryFolder folder;
    std::string error;
    EXPECT_EQ(platform::SetAsideFile(folder / "missing", ".damaged", &error), std::nullopt);
    EXPECT_EQ(error, "No such file or directory");

    folder.Write("ALL.LC3", "damaged");
    for (int copy = 1; copy <= platform::kMaxSetAsideCopies; ++copy)
        folder.Write("ALL.LC3.damaged" + (copy > 1 ? "." + std::to_string(copy) : std::string()), "");
    EXPECT_EQ(platform::SetAsideFile(folder / "ALL.LC3", ".damaged", &error), std::nullopt);
    EXPECT_EQ(error, "all 999 names of its copies are taken");
    EXPECT_EQ(folder.Read("ALL.LC3"), "damaged");
}

} // namespace
