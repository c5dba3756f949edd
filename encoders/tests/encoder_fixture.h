// Runs the DPCM encoder core on waves written to a temporary folder.
#pragma once

#include "testsupport/test_folders.h"
#include "codec/dpcm_encoder.h"
#include "codec/wave_input.h"
#include "platform/temporary_folder.h"
#include "test_waves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace encoders_test {

inline std::string FixturePath(const std::string& name) { return std::string(testsupport::kTestFixtures) + "/fixtures/" + name; }

inline std::string FixtureBytes(const std::string& name)
{
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a committed fixture as the encoder reads them.
inline std::vector<int16_t> FixtureSamples(const std::string& name)
{
    std::FILE* file = std::fopen(FixturePath(name).c_str(), "rb");
    codec::WaveInputInfo info;
    std::vector<int16_t> samples;
    if (file && codec::ReadWaveHeader(info, file) == 1)
        samples = codec::ReadConditionedSamples(info, file);
    if (file)
        std::fclose(file);
    return samples;
}

// One letter per 16-word block by the form of its first word: P PCM,
// M marked, D DPCM pair, T tail.
inline std::string BlockForms(const uint16_t* words, int count)
{
    std::string forms;
    for (int i = 0; i < count; i += 16)
        forms += !(words[i] & 0x8000) ? 'D' : (words[i] & 0xF000) == 0x8000 ? 'P' : (words[i] & 0xF000) == 0xA000 ? 'M' : 'T';
    return forms;
}

inline std::vector<uint16_t> Repeat(uint16_t word, size_t count) { return std::vector<uint16_t>(count, word); }

inline std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class EncoderTest : public testing::Test {
protected:
    explicit EncoderTest(codec::QuantisationSetting setting = codec::QuantisationSetting::IntegerQbit)
        : encoder(setting)
    {
    }

    // Writes the wave and encodes it; what the encoder printed lands in `printed`.
    bool Encode(const std::string& waveBytes)
    {
        const auto path = folder.Write("voice.wav", waveBytes);
        encoder.SetWaveFilePath(path.c_str());
        testing::internal::CaptureStdout();
        const bool ok = encoder.EncProcess();
        printed = testing::internal::GetCapturedStdout();
        return ok;
    }
    std::vector<uint16_t> Words() { return {encoder.Words(), encoder.Words() + encoder.WordCount()}; }
    std::string Forms() { return BlockForms(encoder.Words(), encoder.WordCount()); }

    platform::TemporaryFolder folder;
    codec::CDpcmEncoder encoder;
    std::string printed;
};

} // namespace encoders_test
