// A build killed while it writes leaves the temporary of that write beside
// its target. The next build takes away what killed builds left, in the
// folders of its sources, its modules, its image and its voices; the
// temporary of a write still going on stays, and so does every file of the
// user's.
#include "voice_fixture.h"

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

class VoiceFolderTemporariesTest : public VoiceRoadTest {};

// The demo and the sample project play ..\lu\HELLO.WAV: its conversion
// writes in the folder lu beside theirs.
TEST_F(VoiceFolderTemporariesTest, ABuildTakesAwayWhatAKilledConversionLeftBesideItsVoices)
{
    const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
    for (const char* folder : {"demo", "project", "lu"})
        fs::copy(samples / folder, sources / folder, fs::copy_options::recursive);
    const fs::path voices = sources / "lu";
    const struct {
        const char* what;
        int command;
    } rows[] = {
        {"demo.asm", ID_ASSEMBLY},
        {"greeting.PRJ", ID_BUILD},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.command == ID_BUILD) {
            hosts.chosenFiles = {(sources / "project" / row.what).string()};
            ASSERT_TRUE(commands.OnCommand(ID_OPEN_PROJECT));
        } else {
            hosts.focusedAsm = (sources / "demo" / row.what).string();
        }
        testsupport::KilledWrite(voices / "HELLO.QX");
        testsupport::KilledWrite(voices / "WAVE_WARNING.LOG");
        const std::vector<std::string> killed = Temporaries(voices);
        ASSERT_EQ(killed.size(), 2u);
        // A write that goes on in a running process, and a file of the user's.
        platform::AtomicFileWriter running(voices / "notes.txt");
        ASSERT_TRUE(running.Write("going on"));
        std::vector<std::string> kept = Temporaries(voices);
        std::erase_if(kept, [&](const std::string& name) { return std::ranges::count(killed, name) != 0; });
        ASSERT_EQ(kept.size(), 1u);
        sources.Write("lu/" + killed.front() + ".txt", "mine");

        const std::string log = LogOf(row.command);
        EXPECT_TRUE(commands.flags.buildOk) << log;
        EXPECT_EQ(Temporaries(voices), kept);
        EXPECT_EQ(ReadFile(voices / (killed.front() + ".txt")), "mine");
        EXPECT_TRUE(running.Commit()) << running.Error();
    }
}

} // namespace
} // namespace shell::testing
