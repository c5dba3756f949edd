/*
 * Checks vawen's host table from the caller's side: the order of its words, then the callbacks,
 * called through the table as vawen would call them. A recorder in place of the assembler catches
 * the formatted notes and errors. The path callbacks run against a temporary program folder, and
 * the remaining cases cover output names and the log path at the limit of the agreed buffer.
 */
#include "binder/host_assembler_services.h"
#include "binder/host_file_callback.h"
#include "binder/wave_host_table.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace shell {
namespace {

class NoteRecorder : public HostAssemblerServices {
public:
    std::vector<std::string> notes;
    std::vector<std::string> errors;
    void PostNote(std::string_view text) override { notes.emplace_back(text); }
    void PostError(std::string_view text) override { errors.emplace_back(text); }
    bool IsMacro(std::string_view) override { return false; }
    std::optional<std::string> MacroBodyText(std::string_view) override { return std::nullopt; }
    int LoadMacroFile(const std::filesystem::path&) override { return 0; }
};

// Two words beyond the table keep the fill pattern, so a filler that writes too far shows up. The
// check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
std::array<uintptr_t, WAVE_HOST_INTERFACE_WORD_COUNT + 2> FilledTable()
{
    std::array<uintptr_t, WAVE_HOST_INTERFACE_WORD_COUNT + 2> table;
    table.fill(0xA5A5);
    EXPECT_EQ(FillWaveHostInterface(table.data()), 1);
    return table;
}

// Function has to be the exact signature behind that word, as the cast checks nothing. The 23 is
// the 21 table words plus the two spare ones; another word count would no longer compile here.
template <typename Function> Function At(const std::array<uintptr_t, 23>& table, int word)
{
    return reinterpret_cast<Function>(table[word]);
}

TEST(WaveHostTableTest, FillerWritesTagsSlotsAndHostDataInWordOrder)
{
    auto table = FilledTable();
    WaveEntrySlots& slots = WaveEntries();
    const std::vector<std::pair<int, uintptr_t>> expected = {
        {0, 21575},
        {1, reinterpret_cast<uintptr_t>(&slots.convertAudioFile)},
        {2, reinterpret_cast<uintptr_t>(&slots.runZav2Uvi)},
        {3, reinterpret_cast<uintptr_t>(&slots.binSplitDialog)},
        {4, reinterpret_cast<uintptr_t>(&AudioConversionFailed())},
        {5, reinterpret_cast<uintptr_t>(&AudioWordWidth())},
        {6, reinterpret_cast<uintptr_t>(Zav2UviLogPath())},
        {7, 0},
        {8, reinterpret_cast<uintptr_t>(&slots.waveSplitDialog)},
        {9, reinterpret_cast<uintptr_t>(&slots.zav2UviDialog)},
        {13, reinterpret_cast<uintptr_t>(&AudioRebuildCheck)},
        {14, reinterpret_cast<uintptr_t>(&HostFileExists)},
        {20, 21575},
        {21, 0xA5A5},
    };
    for (auto [word, value] : expected)
        EXPECT_EQ(table[word], value) << "word " << word;
    // Apart from 13 and 14, these words hold functions private to the table's source file, which
    // cannot be named here, so the test asks just that they are not null.
    for (int word = 10; word <= 19; ++word)
        EXPECT_NE(table[word], 0u) << "word " << word;
    EXPECT_EQ(AudioWordWidth(), 16);
}

TEST(WaveHostTableTest, RebuildCheckAlwaysConvertsBesideTheSource)
{
    struct Case {
        const char* source;
        const char* extension;
        const char* output;
    };
    // The last case has no extension to replace, so the new one is appended; the third has no
    // folder and gains none.
    const Case cases[] = {
        {"/snd/voice.wav", ".QX", "/snd/voice.QX"},
        {"/snd/tune.MLD", ".MDY", "/snd/tune.MDY"},
        {"words.dat", ".DA", "words.DA"},
        {"/snd/noext", ".QX", "/snd/noext.QX"},
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that the callback really wrote the buffer, also when the
        // result is empty.
        char output[WAVE_HOST_PATH_BUFFER_SIZE] = "old";
        EXPECT_EQ(AudioRebuildCheck(c.source, output, c.extension), 1);
        EXPECT_STREQ(output, c.output);
    }
    // With .QX the output would need WAVE_HOST_PATH_BUFFER_SIZE + 4 characters, so it comes back
    // empty rather than cut, while the answer stays 1.
    std::string tooLong = "/" + std::string(WAVE_HOST_PATH_BUFFER_SIZE, 'a') + ".wav";
    char output[WAVE_HOST_PATH_BUFFER_SIZE] = "old";
    EXPECT_EQ(AudioRebuildCheck(tooLong.c_str(), output, ".QX"), 1);
    EXPECT_STREQ(output, "");
}

TEST(WaveHostTableTest, CallbacksReachThePathServicesAndTheAssemblerLog)
{
    NoteRecorder assembler;
    SetHostAssemblerServices(&assembler);
    auto table = FilledTable();

    At<WaveHostPrintf>(table, WAVE_HOST_WORD_PRINTF)("Copy %s to %s ...", "a.wav", "b.wav");
    At<WaveHostErrorPrintf>(table, WAVE_HOST_WORD_ERROR_PRINTF)("%s(%d) : %s", "x", 3, "bad");
    EXPECT_EQ(assembler.notes, std::vector<std::string>{"Copy a.wav to b.wav ..."});
    EXPECT_EQ(assembler.errors, std::vector<std::string>{"x(3) : bad"});
    // The recorder is a local object, so it is uninstalled before it goes out of scope; the path
    // callbacks below do not need it.
    SetHostAssemblerServices(nullptr);

    auto hasExtension = At<WaveHostHasExtension>(table, WAVE_HOST_WORD_HAS_EXTENSION);
    // The match is the second extension in the list and differs in case from the path's own; the
    // closing nullptr ends the list.
    EXPECT_EQ(hasExtension("A.Wav", ".MDY", ".WAV", nullptr), 1);
    EXPECT_EQ(hasExtension("A.mid", ".MDY", ".DA", nullptr), 0);

    auto changeExt = At<WaveHostChangeFileExt>(table, WAVE_HOST_WORD_CHANGE_FILE_EXT);
    EXPECT_STREQ(changeExt("/a/b.wav", ".QX"), "/a/b.QX");

    platform::TemporaryFolder folder;
    folder.Write("Sound/QV0#XO.WAV", "RIFF");
    auto previous = platform::ProgramFolder();
    platform::SetProgramFolder(folder.Path());
    auto find = At<WaveHostFindInProgramFolder>(table, WAVE_HOST_WORD_FIND_IN_PROGRAM_FOLDER);
    // Asked with '\' and in lower case, the answer carries the spelling on disk. It points into
    // the shared answer buffer, so it is compared before another path callback can replace it.
    const char* found = find("sound\\qv0#xo.wav");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found), (folder.Path() / "Sound/QV0#XO.WAV").string());
    EXPECT_EQ(find("missing.wav"), nullptr);
    auto exists = At<WaveHostFileExists>(table, WAVE_HOST_WORD_FILE_EXISTS);
    EXPECT_EQ(exists((folder.Path() / "sound/QV0#XO.wav").c_str()), 1);
    // A folder exists under this name, but the test answers 1 for files and 0 for a folder.
    EXPECT_EQ(exists((folder.Path() / "Sound").c_str()), 0);
    platform::SetProgramFolder(previous);
}

TEST(WaveHostTableTest, LogPathMustFitTheAgreedBuffer)
{
    EXPECT_TRUE(SetZav2UviLogPath("/prog/ZAV2UVI.LOG"));
    EXPECT_STREQ(Zav2UviLogPath(), "/prog/ZAV2UVI.LOG");
    // A path as long as the buffer leaves no room for the NUL. The refusal also drops the path set
    // before, so the log path ends up empty instead of stale.
    EXPECT_FALSE(SetZav2UviLogPath(std::string(WAVE_HOST_PATH_BUFFER_SIZE, 'a')));
    EXPECT_STREQ(Zav2UviLogPath(), "");
}

} // namespace
} // namespace shell
