// A source with wave resources, assembled by "ambrel FILE -a": the voice
// sections of the .BIN decode back, as the chip plays them, close to the
// original waves.
#include "testsupport/test_folders.h"
#include "program_run.h"
#include "test_waves.h"

#include "codec/even_sample_count.h"
#include "codec/wave_input.h"
#include "codec/word_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using program_run::ReadFile;

const fs::path kFixtures = fs::path(testsupport::kSourceDir) / "encoders/tests/fixtures";

// The samples as the encoder codes them: conditioned, and an even count.
std::vector<int16_t> EncodedSamples(const fs::path& wave)
{
    std::FILE* file = std::fopen(wave.c_str(), "rb");
    codec::WaveInputInfo info;
    std::vector<int16_t> samples;
    if (file && codec::ReadWaveHeader(info, file) == codec::kWaveHeaderOk)
        samples = codec::ReadConditionedSamples(info, file);
    if (file)
        std::fclose(file);
    codec::MakeSampleCountEven(samples);
    return samples;
}

// The word range the build report gives a resource: "NAME : ...  start-end size".
bool ReportedRange(const std::string& report, const std::string& resource, size_t& first, size_t& last)
{
    const std::regex line("^\\s*" + resource + " :.*\\s([0-9a-f]+)-([0-9a-f]+) [0-9]+\\s*$");
    std::istringstream lines(report);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) {
            first = std::stoul(match[1], nullptr, 16);
            last = std::stoul(match[2], nullptr, 16);
            return true;
        }
    }
    return false;
}

// A .BIN word holds the 14-bit ROM word's high seven bits in its low byte
// and the low seven in its high byte. The ROM keeps a voice word's segment
// in bits 10-13; the decoder reads it in bits 12-15.
std::vector<uint16_t> VoiceWords(const std::string& bin, size_t first, size_t last)
{
    std::vector<uint16_t> words;
    for (size_t i = first; i <= last && 2 * i + 1 < bin.size(); ++i) {
        const uint16_t packed = static_cast<uint8_t>(bin[2 * i]) | static_cast<uint8_t>(bin[2 * i + 1]) << 8;
        const uint16_t word = static_cast<uint16_t>((packed & 0x7F) << 7 | (packed >> 8 & 0x7F));
        words.push_back(static_cast<uint16_t>((word & 0x3FF) | (word & 0x3C00) << 2));
    }
    return words;
}

using VoiceRoundTripTest = program_run::ProgramRunTest;

TEST_F(VoiceRoundTripTest, VoiceSectionsDecodeBackToTheirWaves)
{
    struct Voice {
        const char* fixture;
        const char* resource; // the _F suffix selects the integer Qbit 5
        double leastSnr;
    };
    const Voice voices[] = {{"sine_1k_8k.wav", "SINE.WAV_F", 30}, {"speech_8k.wav", "SPEECH.WAV_F", 24}};
    std::string source = "CHIP DEMO16A\n";
    for (const Voice& voice : voices) {
        const std::string file = std::string(voice.resource).substr(0, std::string(voice.resource).find('_'));
        fs::copy_file(kFixtures / voice.fixture, sourceFolder / file);
        source += std::string(voice.resource) + "\n";
    }
    source += "Program\n\nStart:\n        NOP\n        RET\n";
    const fs::path asmFile = Source("voices.asm", source);

    const program_run::RunResult run = Run("'" + asmFile.string() + "' -a");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string report = ReadFile(sourceFolder / "voices.RPT");
    const std::string bin = ReadFile(sourceFolder / "voices.BIN");
    for (const Voice& voice : voices) {
        SCOPED_TRACE(voice.resource);
        size_t first = 0, last = 0;
        ASSERT_TRUE(ReportedRange(report, voice.resource, first, last)) << report;
        const std::vector<uint16_t> words = VoiceWords(bin, first, last);
        codec::DecodedWave decoded;
        ASSERT_TRUE(codec::DecodeWords(words.data(), words.size(), decoded));
        const std::vector<int16_t> original = EncodedSamples(kFixtures / voice.fixture);
        ASSERT_EQ(decoded.samples.size(), original.size());
        EXPECT_GE(encoders_test::SignalToNoise(original, decoded.samples.data(), decoded.samples.size()), voice.leastSnr);
    }
}

} // namespace
