// Wave timing and the ROM bytes of one wave, over the committed waves and
// damaged ones written here.
#include "testsupport/test_folders.h"
#include "lu_project/rom_usage.h"
#include "lu_project/wave_timing.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace shell {
namespace {

using ::testing::ElementsAre;

const std::filesystem::path kWaves = std::filesystem::path(testsupport::kTestFixtures) / "tests" / "waves";

std::string Word32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Word32(static_cast<uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Riff(const std::string& form, const std::string& chunks)
{
    return "RIFF" + Word32(static_cast<uint32_t>(4 + chunks.size())) + form + chunks;
}

// 8 kHz mono 16-bit; `size` bytes of format (16 is plain PCM).
std::string Format(size_t size)
{
    std::string format = std::string("\x01\x00\x01\x00", 4) + Word32(8000) + Word32(16000) + std::string("\x02\x00\x10\x00", 4);
    format.resize(size, '\0');
    return format;
}

TEST(WaveTimingTest, BothFormatChunkSizesCountTwoSeconds)
{
    for (const char* name : {"TONE16.WAV", "TONE18.WAV"}) {
        const WaveTiming timing = ReadWaveTiming(kWaves / name);
        EXPECT_EQ(timing.sampleRate, 8000u) << name;
        EXPECT_DOUBLE_EQ(timing.seconds, 2.0) << name;
        EXPECT_EQ(EstimatedAudioSize(kWaves / name), 8000u) << name;
    }
}

TEST(WaveTimingTest, DamagedWavesCountNothing)
{
    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // null: none
    };
    const std::string data = Chunk("data", std::string(1000, '\0'));
    std::string manyChunks;
    for (int i = 0; i < 2000; ++i)
        manyChunks += Chunk("junk", "");
    const Case cases[] = {
        {"empty.wav", "", nullptr},
        {"form.wav", Riff("AVI ", Chunk("fmt ", Format(16)) + data), nullptr},
        {"short.wav", Riff("WAVE", Chunk("fmt ", Format(14)) + data), nullptr},
        {"nofmt.wav", Riff("WAVE", Chunk("LIST", "INFOabcd") + data), "No fmt chunk in file"},
        {"nodata.wav", Riff("WAVE", Chunk("fmt ", Format(16)) + Chunk("cue ", "xyz")), "No data chunk in file"},
        // A size that runs past the end ends the walk, not the program.
        {"huge.wav", Riff("WAVE", "fmt " + Word32(0xFFFFFFF0) + Format(16)), "No data chunk in file"},
        // The walk on the GUI thread is bounded: a wave of thousands of chunks is no wave.
        {"chunks.wav", Riff("WAVE", Chunk("fmt ", Format(16)) + manyChunks + data), "No data chunk in file"},
    };
    for (const Case& c : cases) {
        presenter->Clear();
        EXPECT_EQ(ReadWaveTiming(folder.Write(c.name, c.bytes)).sampleRate, 0u) << c.name;
        if (c.message)
            EXPECT_THAT(presenter->Texts(), ElementsAre(c.message)) << c.name;
        else
            EXPECT_TRUE(presenter->Texts().empty()) << c.name;
    }
    EXPECT_EQ(ReadWaveTiming(folder / "missing.wav").sampleRate, 0u);
    EXPECT_EQ(EstimatedAudioSize(folder / "nofmt.wav"), 0u);

    // Chunks before the format one are walked over, odd sizes padded.
    const std::string wave = Riff("WAVE", Chunk("junk", "abc") + Chunk("fmt ", Format(18)) + Chunk("data", std::string(4000, 'x')));
    EXPECT_EQ(EstimatedAudioSize(folder.Write("padded.wav", wave)), 1000u);
}

// The bar estimates on the GUI thread: a data size beyond the file counts the
// bytes that are there, and what is no regular file counts nothing at once.
TEST(WaveTimingTest, OnlyWhatTheFileHoldsIsCounted)
{
    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
    const std::string claimed = "data" + Word32(0xFFFFFFFF) + std::string(16000, 'x');
    EXPECT_EQ(EstimatedAudioSize(folder.Write("claims.wav", Riff("WAVE", Chunk("fmt ", Format(16)) + claimed))), 4000u);

    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.wav");
    for (const char* name : {"pipe.wav", "zero.wav"})
        EXPECT_EQ(ReadWaveTiming(folder / name).sampleRate, 0u) << name;
    EXPECT_TRUE(presenter->Texts().empty());
}

} // namespace
} // namespace shell
