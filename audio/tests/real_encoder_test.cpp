// A conversion through the real encoder libraries of the program folder.
#include "build_paths.h"
#include "host_double.h"

#include "files/little_endian.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

TEST(RealEncoder, VoiceWordsKeepOneSegmentPerSixteenWords)
{
    if (!std::filesystem::exists(AMBREL_PROGRAM_DIR "/DLL/delqo.so"))
        GTEST_SKIP() << "delqo.so is not built";
    platform::TemporaryFolder folder;
    std::filesystem::copy_file(AMBREL_TEST_FIXTURES "/fixtures/speech_8k.wav", folder / "VOICE.WAV");
    HostDouble& host = BindHostDouble(AMBREL_PROGRAM_DIR);
    char output[WAVE_HOST_PATH_BUFFER_SIZE];
    int mode = 0;
    ASSERT_EQ(host.convert((folder / "VOICE.WAV_B").c_str(), output, &mode), 1) << testing::PrintToString(host.boxes);
    EXPECT_EQ(mode, 32);
    std::string words = folder.Read("VOICE.QX");
    // The loop below would pass on an empty output without checking anything, so the size is
    // asserted first.
    ASSERT_GT(words.size(), 64u);
    for (size_t block = 0; block < words.size() / 32; ++block) {
        // A segment is 16 words, 32 bytes. Its words must agree in bits 10 to 13 and keep bits 14
        // and 15 clear, while the low ten bits may differ: 0x0A10 and 0x0BFF agree, as both mask
        // to 0x0800.
        uint16_t first = ReadLe16(words, block * 32);
        for (size_t i = 0; i < 16; ++i) {
            uint16_t word = ReadLe16(words, block * 32 + i * 2);
            EXPECT_EQ(word & 0xC000, 0) << block;
            EXPECT_EQ(word & 0x3C00, first & 0x3C00) << "block " << block << " word " << i;
        }
    }
}

} // namespace
} // namespace vawen::test
