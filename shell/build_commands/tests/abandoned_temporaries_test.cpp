// A build killed while it writes leaves the temporary of that write beside
// its target. The next build takes away what killed builds left, in the
// folders of its sources, its modules and its image; the temporary of a
// write still going on stays, and so does every file of the user's.
#include "project_fixture.h"

#include "platform/atomic_file.h"
#include "testsupport/killed_write.h"

#include <algorithm>

namespace shell::testing {
namespace {

// The names of the temporaries in `folder`, sorted.
std::vector<std::string> Temporaries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".ambrel-") && name.ends_with(".tmp"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class AbandonedTemporariesTest : public ProjectRoadTest {};

TEST_F(AbandonedTemporariesTest, AProjectBuildTakesAwayWhatAKilledBuildLeft)
{
    Project(kGood, kOther);
    fs::create_directory(sources / "OBJ");
    testsupport::KilledWrite(Lib("a.LIB"));
    testsupport::KilledWrite(sources / "p.BIN");
    testsupport::KilledWrite(sources / "b.LST");
    ASSERT_EQ(Temporaries(sources / "OBJ").size(), 1u);
    ASSERT_EQ(Temporaries(sources.Path()).size(), 2u);
    // A write that goes on in a running process, and a file of the user's.
    const std::vector<std::string> killed = Temporaries(sources.Path());
    platform::AtomicFileWriter running(sources / "notes.txt");
    ASSERT_TRUE(running.Write("going on"));
    std::vector<std::string> kept = Temporaries(sources.Path());
    std::erase_if(kept, [&](const std::string& name) { return std::ranges::count(killed, name) != 0; });
    ASSERT_EQ(kept.size(), 1u);
    sources.Write(killed.front() + ".txt", "mine");

    EXPECT_TRUE(commands.OnCommand(ID_BUILD));
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_EQ(Temporaries(sources / "OBJ"), std::vector<std::string>{});
    EXPECT_EQ(Temporaries(sources.Path()), kept);
    EXPECT_EQ(ReadFile(sources / (killed.front() + ".txt")), "mine");
    EXPECT_TRUE(running.Commit()) << running.Error();
}

TEST_F(AbandonedTemporariesTest, ABuildOfOneSourceTakesAwayWhatAKilledBuildLeft)
{
    hosts.focusedAsm = Source("one.asm", kGood);
    testsupport::KilledWrite(sources / "one.BIN");
    ASSERT_EQ(Temporaries(sources.Path()).size(), 1u);

    EXPECT_TRUE(commands.OnCommand(ID_ASSEMBLY));
    EXPECT_TRUE(commands.flags.buildOk);
    EXPECT_EQ(Temporaries(sources.Path()), std::vector<std::string>{});
}

} // namespace
} // namespace shell::testing
