// The second build of the QXPCM module: key=value event tables.
#include "qxpcm/key_value_tables.h"
#include "qxpcm/qxpcm_coder.h"

#include "files/file_bytes.h"
#include "platform/temporary_folder.h"
#include "recording_messages.h"
#include "wave_builder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vawen::test {
namespace {

// " t_1=v1\n t_2=v2\n ..." for the values in order.
std::string Lines(const std::string& table, const std::vector<int>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += " " + table + "_" + std::to_string(i + 1) + "=" + std::to_string(values[i]) + "\n";
    return text;
}

// The expected values come in fours: a flag that is 1 for an event without a wait, 15 minus the
// hundreds, 15 minus the eighths rounded up, and the event. A wait of 250 is 2 hundreds and 50 /
// 8, rounded up to 7, hence 0, 13, 8. A wait of 2187 takes two steps of 1000 (0, 5, 15 with 15 in
// the event's place), then 187 gives 0, 14, 4. The group 0, 15, 15, 0 ends the table.
TEST(KeyValueTables, WaitsInHundredsAndEighths)
{
    struct Case {
        const char* what;
        std::vector<TimedEvent> events;
        std::vector<int> values;
    } cases[] = {
        {"no events", {}, {0, 15, 15, 0}},
        {"an event at 0, 250 later, then 2187 later (two long waits)",
         {{2437, 3}, {0, 1}, {250, 2}},
         {1, 15, 15, 1, 0, 13, 8, 2, 0, 5, 15, 15, 0, 5, 15, 15, 0, 14, 4, 3, 0, 15, 15, 0}},
        {"exactly 1000 is no long wait; 8 is one eighth; equal times keep their order",
         {{1000, 4}, {1008, 5}, {1008, 6}},
         {0, 5, 15, 4, 0, 15, 14, 5, 1, 15, 15, 6, 0, 15, 15, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyValueTableText("d/t.dat", c.events), Lines("d/t.dat", c.values)) << c.what;
}

// Runs the coder on v.wav in a temporary folder that is also its program folder. The console text
// gathers over the runs of one test.
class SecondBuild : public ::testing::Test {
protected:
    int Run(const std::string& wave)
    {
        folder.Write("v.wav", wave);
        return CQxpcmCoder(folder.Path(), console, messages, QxpcmModuleBuild::KeyValueTables)
            .Run((folder / "v.wav").string(), (folder / "v.QX").string());
    }
    std::string Path(const char* name) { return (folder / name).string(); }

    platform::TemporaryFolder folder;
    std::ostringstream console;
    RecordingMessages messages;
};

TEST_F(SecondBuild, WritesSixTablesBesideTheWave)
{
    // Cues at samples 100 and 200 of 8 kHz: 12 and 25 ms.
    EXPECT_EQ(Run(LabelledWave({"e1", "e2"}, 200)), 128);
    // The waits are 12 and 13 ms. Both round up to two eighths, so both give 15 - 2 = 13.
    EXPECT_EQ(folder.Read("v.dat"), ToCrLf(Lines(Path("v.dat"), {0, 15, 13, 1, 0, 15, 13, 2, 0, 15, 15, 0})));
    for (const char* suffix : {"", "_6k", "_8k", "_12k", "_16k", "_22k"}) {
        std::string table = Path("v") + suffix + ".dat";
        EXPECT_TRUE(std::filesystem::exists(table)) << suffix;
        EXPECT_NE(console.str().find(table + " is created...\n"), std::string::npos) << suffix;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "v_10k.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "noevent.dat"));
    // The result 128 counts 16-bit words, so the file has 256 bytes.
    EXPECT_EQ(folder.Read("v.QX").size(), 128u * 2);
}

TEST_F(SecondBuild, AWaveWithoutEventCuesLeavesNoEventDat)
{
    struct Case {
        const char* what;
        std::vector<std::string> labels;
        int result;
    } cases[] = {
        {"no cues", {}, 128},
        {"only illegal labels", {"E1", "loop"}, 0},
    };
    for (const Case& c : cases) {
        // Removed before each run, so that the file read below can't be a leftover of the previous
        // case.
        std::filesystem::remove(folder / "noevent.dat");
        EXPECT_EQ(Run(LabelledWave(c.labels, 200)), c.result) << c.what;
        EXPECT_EQ(folder.Read("noevent.dat"), " 0ff 000 ") << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "v.dat")) << c.what;
    }
}

TEST_F(SecondBuild, ATableThatCantBeSavedFailsTheCoding)
{
    // A folder of that name keeps the table file from being opened. The tables before it in the
    // order are still written, so the console names v_8k.dat just ahead of the error.
    std::filesystem::create_directory(folder / "v_12k.dat");
    EXPECT_EQ(Run(LabelledWave({"e1"}, 100)), -1);
    EXPECT_NE(console.str().find(Path("v_8k.dat") + " is created...\nCannot save the data of cue point\n"),
              std::string::npos);
    // This failure is told on the console, without a message box, and no coded file is left.
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "v.QX"));
}

} // namespace
} // namespace vawen::test
