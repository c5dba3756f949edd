// Every output of the three libraries, as digests recorded from the encoders
// that held the whole wave in memory: reading and coding in windows must not
// change one word, sample, text or file.
#include "encoder_fixture.h"
#include "hostif/encoder_library_exports.h"
#include "library_fixture.h"

#include <algorithm>
#include <array>
#include <cinttypes>

namespace {

using namespace encoders_test;

// FNV-1a, 64 bits.
class Digest {
public:
    // Can be called repeatedly: the hash runs on over the pieces, so their order counts but not
    // where one ends and the next begins.
    void Add(const void* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ static_cast<const uint8_t*>(data)[i]) * 0x100000001B3ull;
    }
    // The terminating zero is hashed too, so that "ab" then "c" differs from "a" then "bc", and an
    // empty text still leaves its mark.
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
    // Flags and 32-bit counts widen to 64 bits on the way in, so each adds eight bytes whatever
    // its own type.
    void Add(int64_t value) { Add(&value, sizeof value); }
    std::string Hex() const
    {
        // Sixteen digits, padded with zeros, and the terminator.
        char text[17];
        std::snprintf(text, sizeof text, "%016" PRIx64, hash_);
        return text;
    }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Speech-like test sound without floating point: a wandering pitch, an
// envelope that swells and falls silent, noise, and now and then a jump
// across the whole range.
std::vector<int16_t> Voice(size_t count, uint32_t seed)
{
    std::vector<int16_t> samples(count);
    // Unsigned, so the generator below wraps by rule and the same seed gives the same sound on
    // every platform. Changing any number in this function makes the recorded digests useless.
    uint32_t noise = seed;
    int phase = 0;
    for (size_t i = 0; i < count; ++i) {
        noise = noise * 1664525u + 1013904223u;
        // The step grows from 300 to 799, by one every 97 samples, then starts over. The sum is
        // not wrapped: 200007 samples add at most about 160 million, which an int holds.
        phase += 300 + int((i / 97) % 500);
        // The low 16 bits make a sawtooth from -32768 to 32767.
        const int saw = (phase & 0xFFFF) - 0x8000;
        const int envelope = int((i / 64) % 256);
        // The envelope reaches 255, so the saw part stays within 16320 either way, and the noise
        // adds -2048 to 2047. The sum therefore stays well inside 16 bits, and only the jumps
        // below reach the ends of the range.
        int value = saw * envelope / 512 + int(noise >> 20) - 2048;
        if (noise % 5003 == 0)
            value = (noise & 1) ? 32767 : -32768;
        samples[i] = int16_t(std::clamp(value, -32768, 32767));
    }
    return samples;
}

// Keeps the high byte of each sample, moved up by 128: -32768 becomes 0, 0 becomes 128 and 32767
// becomes 255. With tag 7 such bytes are merely read as mu-law codes, so the sound differs from
// the voice, but it is just as repeatable.
std::string Wave8(const std::vector<int16_t>& samples, uint16_t tag)
{
    std::string bytes;
    for (int16_t s : samples)
        bytes += char(uint8_t((s >> 8) + 128));
    return Riff(FmtChunk(tag, 1, 8) + Chunk("data", bytes));
}

struct WaveCase {
    // Names the file in the folder and also begins the recorded line.
    const char* name;
    std::string bytes;
};

// The order must be that of kRecorded, since the test pairs the two by index. A new wave needs a
// new line there.
std::vector<WaveCase> Waves()
{
    return {
        {"speech", FixtureBytes("speech_8k.wav")},
        {"short", Wave16(Voice(33, 1))},
        {"odd", Wave16(Voice(1001, 2))},
        {"whole_segments", Wave16(Voice(4096, 3))},
        {"long_odd", Wave16(Voice(70001, 4))},
        {"long", Wave16(Voice(200007, 5))},
        {"eight_bit", Wave8(Voice(5001, 6), 1)},
        {"mu_law", Wave8(Voice(3000, 7), 7)},
    };
}

// The last mark is negative and out of order on purpose of the digest: how such input is handled
// is part of the recorded output. MirrakDigest writes the same pairs as text.
constexpr EventMark kMarks[] = {{40, 3, 0}, {47, 4, 0}, {900, 20, 0}, {2500, 7, 0}, {-5, 1, 0}};
constexpr PcmSegment kPcmRanges[] = {{100, 180}, {1600, 1700}, {2600, 2650}};
constexpr PcmSegment kFinestRanges[] = {{500, 900}, {2000, 2900}};

// A DPCM encoding through the exports: error, words, sample count, flags,
// warnings and the decoded sound and events.
std::string DpcmDigest(const char* library, const std::string& path, int setting, bool lists)
{
    auto lib = LoadLibrary(library);
    // Released here and again at the end, so that each encoding starts and finishes with this
    // call.
    lib->Get<DpcmReleaseResource>("ReleaseResource")();
    // The setting goes to delqo as it is, but telqo takes a fraction: 0, 3 and 10 become 1.0, 1.3
    // and 2.0.
    if (std::string(library) == "delqo")
        lib->Get<DelqoSetConvertionQbit>("SetConvertionQbit")(setting);
    else
        lib->Get<TelqoSetConvertionQbit>("SetConvertionQbit")(1.0f + float(setting) / 10);
    if (lists) {
        // The counts are written out, so they must follow the arrays when those change.
        lib->Get<DpcmSetMarkEvent>("SetMarkEvent")(kMarks, 5);
        lib->Get<DpcmSetPCMSeg>("SetPCMSeg")(kPcmRanges, 3);
        lib->Get<DpcmSetQ10Seg>("SetQ10Seg")(kFinestRanges, 2);
    }
    lib->Get<DpcmSetWaveFilePath>("SetWaveFilePath")(path.c_str());
    Digest digest;
    // Capturing starts after the settings are made, so only text printed by the encoding itself
    // enters the digest.
    testing::internal::CaptureStdout();
    const bool encoded = lib->Get<DpcmEncProcess>("EncProcess")() != 0;
    digest.Add(testing::internal::GetCapturedStdout());
    // A failed encoding is digested too: its flag, error code and counts are recorded like any
    // other output, and only the decoding is left out.
    digest.Add(encoded);
    digest.Add(lib->Get<DpcmGetErrorCode>("GetErrorCode")());
    digest.Add(lib->Get<DpcmGetPCMSize>("GetPCMSize")());
    digest.Add(lib->Get<DpcmCheckOverCodecRang>("CheckOverCodecRang")());
    const int32_t words = lib->Get<DpcmGetConvertionSize>("GetConvertionSize")();
    digest.Add(words);
    // Words are 16 bits wide, hence two bytes each.
    if (words > 0)
        digest.Add(lib->Get<DpcmGetConvertionData>("GetConvertionData")(), size_t(words) * 2);
    const int32_t warnings = lib->Get<DpcmGetWarningMsgSize>("GetWarningMsgSize")();
    // The library fills one fixed-size buffer per warning through an array of pointers. The
    // pointers lead into this vector, so it must not grow once they are taken.
    std::vector<std::array<char, DPCM_WARNING_BUFFER_SIZE>> texts(static_cast<size_t>(warnings));
    std::vector<char*> buffers;
    for (auto& text : texts)
        buffers.push_back(text.data());
    // Each text counts up to its first zero, so whatever follows in the buffer has no effect.
    if (warnings > 0 && lib->Get<DpcmGetWarningMessage>("GetWarningMessage")(buffers.data()))
        for (const char* text : buffers)
            digest.Add(std::string(text));
    if (encoded && lib->Get<DpcmDecProcess>("DecProcess")()) {
        digest.Add(lib->Get<DpcmGetDecPCMData>("GetDecPCMData")(), size_t(lib->Get<DpcmGetPCMSize>("GetPCMSize")()) * 2);
        const int32_t events = lib->Get<DpcmGetEventMarkSize>("GetEventMarkSize")();
        if (events > 0)
            digest.Add(lib->Get<DpcmGetEventMarkData>("GetEventMarkData")(), size_t(events) * 2);
    }
    lib->Get<DpcmReleaseResource>("ReleaseResource")();
    return digest.Hex();
}

// A mirrak encoding: status, sample count and every file it writes.
std::string MirrakDigest(platform::TemporaryFolder& folder, const std::string& name, int qbit, bool lists)
{
    auto lib = LoadLibrary("mirrak");
    // Without lists the paths are empty strings. With them, the mark at 999999 and the region
    // ending there lie past the end of every generated wave.
    const std::string events =
        lists ? folder.Write("events.txt", "40 3\n47 4\n900 20\n2500 7\n-5 1\n999999 2\n").string() : "";
    const std::string regions = lists ? folder.Write("regions.txt", "100 180 1600 1700 3000 999999\n").string() : "";
    // AllDigests has already written this wave into the folder.
    const std::string wave = (folder.Path() / (name + ".wav")).string();
    testing::internal::CaptureStdout();
    const VrladpcmResult result = lib->Get<VrladpcmExport>("Vrladpcm")(wave.c_str(), events.c_str(), regions.c_str(), qbit);
    Digest digest;
    digest.Add(testing::internal::GetCapturedStdout());
    digest.Add(result.status);
    digest.Add(result.sampleCount);
    for (const char* suffix : {".vrladpcm", "_ev.vrladpcm", "_vrladpcmdec.pcm", "_vrladpcmdec.dac", "_markcode.txt",
                               "_messag.log"}) {
        // The names do not depend on the Qbit, so a second run of the same wave uses the same
        // files. They must be digested before that run starts.
        const auto file = folder.Path() / (name + "_S12L16" + suffix);
        // A file that is not there adds a fixed text, so one that appears or disappears changes
        // the digest.
        digest.Add(std::filesystem::exists(file) ? folder.Read(file.filename()) : std::string("(none)"));
    }
    return digest.Hex();
}

// One line per wave: the digests of delqo Qbit 5, delqo Qbit 8 with lists,
// telqo 1.0, 1.3 with lists and 2.0, mirrak Qbit 5 and mirrak Qbit 9 with lists.
std::string AllDigests(platform::TemporaryFolder& folder, const WaveCase& wave)
{
    const std::string path = folder.Write(std::string(wave.name) + ".wav", wave.bytes).string();
    // Mirrak with lists runs first, as when the digests were recorded: a run
    // that fails leaves the files of an earlier run of the wave in place.
    const std::string mirrakLists = MirrakDigest(folder, wave.name, 9, true);
    // Both mirrak digests are held in variables because the language does not fix the order in
    // which the operands of + below are evaluated.
    const std::string mirrak = MirrakDigest(folder, wave.name, 5, false);
    return std::string(wave.name) + ": " + DpcmDigest("delqo", path, 5, false) + " " + DpcmDigest("delqo", path, 8, true) +
           " " + DpcmDigest("telqo", path, 0, false) + " " + DpcmDigest("telqo", path, 3, true) + " " +
           DpcmDigest("telqo", path, 10, false) + " " + mirrak + " " + mirrakLists;
}

// The first and third digests agree in every line: delqo at Qbit 5 and telqo at 1.0 give the same
// results. A change that parts them has altered one of the two.
const char* const kRecorded[] = {
    "speech: 638620db89d2823b 7cbcc531f06b47af 638620db89d2823b a46832ee39497607 47e05f54b6e56ade ab844071f2086d40 852f333c19ec347a",
    "short: 1a6470a6e4b2154c 3a7d920adcfb714e 1a6470a6e4b2154c 3a7d920adcfb714e 1a6470a6e4b2154c a1a67550b84564f2 1204dd616e84f4b0",
    "odd: bc560669b958777b 3cf57d9197a395d2 bc560669b958777b 3cf57d9197a395d2 318d840d51e19d77 f9c027814d772bc5 44f98ebfb2bb4547",
    "whole_segments: 361fa2565c361ed3 e67c3888958736bf 361fa2565c361ed3 1169d531714dc11b 214084b44d9a915f a8cf0fa0f0033aa7 d7639dc96ddb1656",
    "long_odd: 7cd7b8bc9503dfcd 6b46716175fc6854 7cd7b8bc9503dfcd afea8825e8313753 cc19aca452612fb9 2b8b33499e77202b c1635096340ce805",
    "long: f39e5d8beb7df85a e7499b96b61061bd f39e5d8beb7df85a a75ea007191b39a7 664c13408b1094f8 5011a2e19c3da237 053f5cf0830198e2",
    "eight_bit: b46520d924f2a679 3736f4ed99488ea2 b46520d924f2a679 0ff0dd8f313183b7 b66c984e362daa86 1397f2179003597d c418c181c5f3aacc",
    "mu_law: cd4f71485a62dc54 80ead6c628f45c30 cd4f71485a62dc54 1a8d6b99d689217b d412a7eaa408ca0d 52f322afebb2f0f3 d45049b5f3f9d457",
};

TEST(UnchangedOutput, EveryLibraryWritesWhatItWroteBefore)
{
    platform::TemporaryFolder folder;
    const std::vector<WaveCase> waves = Waves();
    // Checked first, because the loop indexes kRecorded by the number of waves.
    ASSERT_EQ(waves.size(), std::size(kRecorded));
    for (size_t i = 0; i < waves.size(); ++i)
        EXPECT_EQ(AllDigests(folder, waves[i]), kRecorded[i]);
}

} // namespace
