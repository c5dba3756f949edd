// The audio tool commands, run by id through the frame's command table, over
// scripted library entries and recorded document windows.
#include "audio_tools/audio_tool_commands.h"

#include "binder/wave_host_table.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace shell::testing {
namespace {

// What the scripted entries answer and what they were asked.
struct Script {
    // Null plays Cancel in the MIDI dialog.
    const char* midiPath = nullptr;
    // Anything but 1 plays Cancel in the split dialog.
    int splitResult = 2;
    std::string splitImage; // written on OK
    // The entries and the document windows write to this one list, so a test can check the order
    // across both.
    std::vector<std::string> calls;
};
// The entries are plain function pointers and cannot carry an object, so they reach the running
// test's script through this pointer.
Script* script = nullptr;

const char* Zav2UviDialog()
{
    script->calls.push_back("zav2uvi dialog");
    return script->midiPath;
}
void RunZav2Uvi(const char* midiPath)
{
    script->calls.push_back("run zav2uvi " + std::string(midiPath));
}
// Fills the path only on OK, so a cancelled dialog leaves the caller's buffer empty.
int BinSplitDialog(char* binPath)
{
    script->calls.push_back("split dialog");
    if (script->splitResult == 1)
        std::strcpy(binPath, script->splitImage.c_str());
    return script->splitResult;
}
int WaveSplitDialog()
{
    script->calls.push_back("wave split dialog");
    return 1;
}

// Notes each close and open in the list it was given, which must outlive it.
class RecordedDocuments : public OpenDocuments {
public:
    explicit RecordedDocuments(std::vector<std::string>& calls) : calls_(calls) {}
    void CloseDocumentsWithPath(std::string_view path) override { calls_.push_back("close " + std::string(path)); }
    void OpenDocument(std::string_view path) override { calls_.push_back("open " + std::string(path)); }

private:
    std::vector<std::string>& calls_;
};

// Binds the scripted entries, sets a log path and registers the commands, so each test starts with
// all three enabled.
class AudioToolCommandsTest : public ::testing::Test {
protected:
    AudioToolCommandsTest()
    {
        script = &run;
        // The values follow the field order of WaveEntrySlots; the null one is not used by these
        // commands.
        WaveEntries() = WaveEntrySlots{nullptr, RunZav2Uvi, BinSplitDialog, WaveSplitDialog, Zav2UviDialog};
        SetZav2UviLogPath((folder / "ZAV2UVI.LOG").string());
        commands.AddTo(frame);
    }
    ~AudioToolCommandsTest() override
    {
        // The entries and the log path are shared by the whole process, and the scripted functions
        // would use a null script once this test is over.
        ClearWaveEntrySlots();
        SetZav2UviLogPath("");
        script = nullptr;
    }

    platform::TemporaryFolder folder;
    // The order of these members matters: documents refers to run, and commands to documents.
    // Members are destroyed in reverse, so frame, which holds functions that point to commands,
    // goes first.
    Script run;
    RecordedDocuments documents{run.calls};
    AudioToolCommands commands{documents};
    CommandMap frame;

    // A command the frame does not know counts as disabled.
    bool Enabled(int id) { return frame.UpdateCommand(id).value_or(CommandState{false, false}).enabled; }
    void Run(int id)
    {
        // The frame's table is the only target in the chain, so nothing else can answer the
        // command.
        CommandTarget* chain[] = {&frame};
        DispatchCommand(chain, id);
    }
};

TEST_F(AudioToolCommandsTest, EachCommandNeedsItsEntryAndZav2UviItsLog)
{
    const int ids[] = {ID_ZAV2UVI, ID_SPLIT, ID_TOOLS_WAVE_SPLIT};
    for (int id : ids)
        EXPECT_TRUE(Enabled(id)) << id;

    SetZav2UviLogPath(""); // ZAV2UVI=NO in the device settings
    EXPECT_FALSE(Enabled(ID_ZAV2UVI));
    EXPECT_TRUE(Enabled(ID_SPLIT));
    // Dispatching the disabled command must not even open its dialog.
    Run(ID_ZAV2UVI);
    EXPECT_TRUE(run.calls.empty());

    // With a log path set again, the missing entries are the only reason left for Zav2Uvi to be
    // disabled.
    SetZav2UviLogPath("/prog/ZAV2UVI.LOG");
    ClearWaveEntrySlots(); // the library was not bound
    for (int id : ids) {
        EXPECT_FALSE(Enabled(id)) << id;
        Run(id);
    }
    // A direct call checks for itself: no entry is called through null.
    commands.OnZav2Uvi();
    commands.OnSplit();
    commands.OnWaveSplit();
    EXPECT_TRUE(run.calls.empty());
}

TEST_F(AudioToolCommandsTest, Zav2UviConvertsTheChosenFileAndReopensItsLog)
{
    Run(ID_ZAV2UVI); // Cancel
    // The null path ends the command before the converter and before the log.
    EXPECT_EQ(run.calls, std::vector<std::string>{"zav2uvi dialog"});

    run.calls.clear();
    run.midiPath = "/songs/SONG.MID";
    Run(ID_ZAV2UVI);
    const std::string log = (folder / "ZAV2UVI.LOG").string();
    // The converter must run before the log is reopened, or the editor would show the text of an
    // earlier run.
    EXPECT_EQ(run.calls, (std::vector<std::string>{"zav2uvi dialog", "run zav2uvi /songs/SONG.MID", "close " + log,
                                                   "open " + log}));
}

TEST_F(AudioToolCommandsTest, SplitReopensTheLogBesideTheImageOnlyAfterOk)
{
    Run(ID_SPLIT); // Cancel
    EXPECT_EQ(run.calls, std::vector<std::string>{"split dialog"});

    // The splitter's log, found whatever the case of its name.
    folder.Write("roms/Error#XO.log", "Transfer OK!! There are 2 files.\r\n");
    run.calls.clear();
    // The image itself is never written; only its folder is used, to find the log.
    run.splitResult = 1;
    run.splitImage = (folder / "roms/GAME.BIN").string();
    Run(ID_SPLIT);
    // The command asks for ERROR#XO.LOG, but both document calls must carry the name as it is on
    // disk.
    const std::string log = (folder / "roms/Error#XO.log").string();
    EXPECT_EQ(run.calls, (std::vector<std::string>{"split dialog", "close " + log, "open " + log}));
}

TEST_F(AudioToolCommandsTest, WaveSplitShowsItsDialog)
{
    Run(ID_TOOLS_WAVE_SPLIT);
    // No close or open follows, since this command has no log to show.
    EXPECT_EQ(run.calls, std::vector<std::string>{"wave split dialog"});
}

} // namespace
} // namespace shell::testing
