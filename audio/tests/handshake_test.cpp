// The handshake as the host meets it: through dlopen of bin/DLL/vawen.so.
#include "build_paths.h"
#include "host_double.h"
#include "platform/exported_symbols.h"

#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <gtest/gtest.h>

namespace vawen::test {
namespace {

WaveTranVarExport LoadHandshake()
{
    void* library = dlopen(AMBREL_PROGRAM_DIR "/DLL/vawen.so", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    return reinterpret_cast<WaveTranVarExport>(dlsym(library, WAVE_HANDSHAKE_EXPORT_NAME));
}

bool AnySlotWritten(const HostDouble& host)
{
    return host.convert || host.runZav2Uvi || host.binSplitDialog || host.waveSplitDialog || host.zav2UviDialog;
}

TEST(Handshake, TheHandshakeIsTheOnlyExport)
{
    EXPECT_EQ(platform::ExportedSymbols(AMBREL_PROGRAM_DIR "/DLL/vawen.so"),
              std::set<std::string>{WAVE_HANDSHAKE_EXPORT_NAME});
}

TEST(Handshake, TagsDecideAndRightTagsFillTheFiveSlots)
{
    WaveTranVarExport handshake = LoadHandshake();
    ASSERT_NE(handshake, nullptr) << dlerror();

    HostDouble wrongOpening;
    std::vector<uintptr_t> table = wrongOpening.Table();
    table[WAVE_HOST_WORD_TAG] = 21576;
    EXPECT_EQ(handshake(table.data()), 0);
    EXPECT_FALSE(AnySlotWritten(wrongOpening));

    HostDouble wrongClosing;
    table = wrongClosing.Table();
    table[WAVE_HOST_WORD_CLOSING_TAG] = 0;
    EXPECT_EQ(handshake(table.data()), 0);
    EXPECT_NE(wrongClosing.convert, nullptr); // written before the closing tag is read

    HostDouble right;
    table = right.Table();
    EXPECT_EQ(handshake(table.data()), 1);
    EXPECT_TRUE(right.convert && right.runZav2Uvi && right.binSplitDialog && right.waveSplitDialog &&
                right.zav2UviDialog);
}

// This process has no QApplication: binding the library brings no GUI
// library in (its dialogs' module comes only when one is to show), it must
// make no QApplication (a widget without it would end the process) and it
// shows nothing.
TEST(Handshake, AHostWithoutWindowsLoadsNoGuiLibraryAndGetsEveryDialogAnsweredAsCancelled)
{
    WaveTranVarExport handshake = LoadHandshake();
    ASSERT_NE(handshake, nullptr) << dlerror();
    HostDouble host;
    std::vector<uintptr_t> table = host.Table();
    ASSERT_EQ(handshake(table.data()), 1);
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    EXPECT_EQ(mapped.find("libQt6"), std::string::npos);

    char binPath[WAVE_HOST_PATH_BUFFER_SIZE] = "untouched";
    EXPECT_EQ(host.zav2UviDialog(), nullptr);
    EXPECT_EQ(host.binSplitDialog(binPath), 2);
    EXPECT_STREQ(binPath, "untouched");
    EXPECT_EQ(host.waveSplitDialog(), 2);
}

} // namespace
} // namespace vawen::test
