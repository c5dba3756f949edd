/*
 * Runs the binder against small test libraries, with vawen's host table as the table handed over.
 * A failed bind must show one message, return null and leave neither a loaded library nor a filled
 * slot; an accepted one must fill the slots and be reused on the next bind. The entry slots are
 * shared by the whole process, so the tests clear them before they bind.
 */
#include "build_paths.h"
#include "companion_binder/companion_binder.h"
#include "binder/wave_host_table.h"
#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace shell {
namespace {

const std::filesystem::path kProgramFolder = BINDER_TEST_PROGRAM_DIR;

bool IsLoaded(const char* name)
{
    std::string path = (kProgramFolder / "DLL" / (std::string(name) + ".so")).string();
    // RTLD_NOLOAD gives a handle just when the library is already in the process, so asking does
    // not load it. The handle counts as a reference, which dlclose gives back.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

platform::SharedLibrary* Bind(const char* name)
{
    return BindCompanionLibrary(name, WAVE_HANDSHAKE_EXPORT_NAME, kWaveHostTableFiller, kProgramFolder);
}

TEST(CompanionBinderTest, FailuresAreShownAndBindNothing)
{
    struct Case {
        const char* library;
        const char* message;
    };
    const Case cases[] = {
        {"missinglib", "error A000243: failed to load missinglib.DLL\n"
                       "{DLL}/missinglib.so: cannot open shared object file: No such file or directory"},
        {"noexportlib", "Can't get proc address"},
        {"badtaglib", "error A0158: version mismatch with badtaglib.DLL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        platform::ScopedRecordingPresenter recorder;
        ClearWaveEntrySlots();
        EXPECT_EQ(Bind(c.library), nullptr);
        ASSERT_EQ(recorder->Messages().size(), 1u);
        std::string message = c.message;
        // {DLL} is a five-character placeholder for the test's DLL folder; the words after the
        // path are those of the Linux dynamic loader.
        if (auto at = message.find("{DLL}"); at != std::string::npos)
            message.replace(at, 5, (kProgramFolder / "DLL").string());
        EXPECT_EQ(recorder->Messages()[0].text, message);
        EXPECT_EQ(recorder->Messages()[0].style, unsigned(platform::kMsgIconQuestion));
        EXPECT_FALSE(IsLoaded(c.library));
    }
}

TEST(CompanionBinderTest, RejectedHandshakeLeavesNoSlotPointingIntoTheLibrary)
{
    platform::ScopedRecordingPresenter recorder;
    ClearWaveEntrySlots();
    // This library stores its five entries before it refuses the closing tag, so null slots below
    // show that they were cleared afterwards.
    ASSERT_EQ(Bind("badtaglib"), nullptr);
    const WaveEntrySlots& slots = WaveEntries();
    EXPECT_EQ(slots.convertAudioFile, nullptr);
    EXPECT_EQ(slots.runZav2Uvi, nullptr);
    EXPECT_EQ(slots.binSplitDialog, nullptr);
    EXPECT_EQ(slots.waveSplitDialog, nullptr);
    EXPECT_EQ(slots.zav2UviDialog, nullptr);
}

TEST(CompanionBinderTest, AcceptedHandshakeFillsTheSlotsAndASecondBindReusesTheLibrary)
{
    platform::ScopedRecordingPresenter recorder;
    ClearWaveEntrySlots();
    platform::SharedLibrary* library = Bind("goodlib");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(recorder->Messages().empty());

    const WaveEntrySlots& slots = WaveEntries();
    ASSERT_NE(slots.convertAudioFile, nullptr);
    char output[WAVE_HOST_PATH_BUFFER_SIZE] = "";
    int mode = 0;
    // 7 and 32 are what the test library's Convert gives, so the call really went through the
    // slot.
    EXPECT_EQ(slots.convertAudioFile("a.wav", output, &mode), 7);
    EXPECT_EQ(mode, 32);
    ASSERT_NE(slots.waveSplitDialog, nullptr);
    EXPECT_EQ(slots.waveSplitDialog(), 2);
    ASSERT_NE(slots.zav2UviDialog, nullptr);
    EXPECT_STREQ(slots.zav2UviDialog(), "song.mid");
    EXPECT_NE(slots.runZav2Uvi, nullptr);
    EXPECT_NE(slots.binSplitDialog, nullptr);

    EXPECT_EQ(Bind("goodlib"), library);
    // The counter lives in the library itself, so 1 after two binds shows that the second one ran
    // no handshake.
    auto handshakes = library->Get<int (*)()>("HandshakeCount");
    ASSERT_NE(handshakes, nullptr);
    EXPECT_EQ(handshakes(), 1);
}

} // namespace
} // namespace shell
