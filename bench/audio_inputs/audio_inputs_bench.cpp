// Hostile audio inputs against ordinary ones of the same kind, each with the
// time and the peak heap of one conversion:
// - MIDI to score: a 36-byte file with one note after a pause of 0x0FFFFFFF
//   ticks at 4 ticks a beat (refused at the score length limit) against the
//   three quarter notes of the test fixture;
// - wave to .OK and event tables: a wave of 64 samples whose cue lies at
//   sample 100,000,000 (refused) against the same wave with its cue inside.
// The closing lines print each hostile input's time and heap as a ratio to
// the ordinary one's.
#include "build_paths.h"
#include "heap_meter.h"
#include "messages/host_messages.h"
#include "midi/zav2uvi.h"
#include "platform/temporary_folder.h"
#include "qxpcm/wave_to_ok.h"
#include "recording_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

platform::TemporaryFolder* folder;

class SilentMessages : public vawen::HostMessages {
public:
    void Print(const std::string&) override {}
    void Error(const std::string&) override {}
    void Box(const std::string&) override {}
};

std::string Le32(uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Le32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A mono 16-bit wave of 64 silent samples with one cue labelled e1.
std::string WaveWithCueAt(uint32_t position)
{
    const std::string fmt = Chunk("fmt ", std::string("\1\0\1\0", 4) + Le32(8000) + Le32(16000) +
                                              std::string("\2\0\20\0", 4));
    const std::string data = Chunk("data", std::string(128, '\0'));
    const std::string cue = Chunk("cue ", Le32(1) + Le32(1) + Le32(position) + "data" + Le32(0) + Le32(0) +
                                              Le32(position));
    const std::string labels = Chunk("LIST", "adtl" + Chunk("labl", Le32(1) + std::string("e1\0", 3)));
    const std::string body = "WAVE" + fmt + data + cue + labels;
    return "RIFF" + Le32(uint32_t(body.size())) + body;
}

void Write(const std::string& name, const std::string& bytes)
{
    folder->Write(name, bytes);
}

template <typename Conversion> void Measure(benchmark::State& state, int expected, Conversion convert)
{
    size_t peak = 0;
    for (auto _ : state) {
        heap_meter::ResetPeak();
        if (convert() != expected) {
            state.SkipWithError("unexpected result");
            return;
        }
        peak = std::max(peak, heap_meter::PeakAboveStart());
    }
    state.counters["peak_heap_bytes"] = double(peak);
}

int ConvertMidi(const std::string& name)
{
    std::ostringstream out;
    return vawen::Zav2UviMain({"", name, "out.mld"}, out, folder->Path());
}

int ConvertWave(const std::string& name)
{
    std::ostringstream console;
    SilentMessages messages;
    const vawen::WaveToOkResult result = vawen::ConvertWaveToOk(
        (folder->Path() / name).string(), (folder->Path() / "out.OK").string(), console, messages);
    return static_cast<int>(result);
}

void BM_MidiThreeNotes(benchmark::State& state) { Measure(state, 0, [] { return ConvertMidi("three_notes.mid"); }); }
void BM_MidiHugePause(benchmark::State& state) { Measure(state, 1, [] { return ConvertMidi("pause.mid"); }); }
void BM_WaveCueInside(benchmark::State& state)
{
    Measure(state, static_cast<int>(vawen::WaveToOkResult::Done), [] { return ConvertWave("inside.wav"); });
}
void BM_WaveCuePastData(benchmark::State& state)
{
    Measure(state, static_cast<int>(vawen::WaveToOkResult::Failed), [] { return ConvertWave("past.wav"); });
}

BENCHMARK(BM_MidiThreeNotes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MidiHugePause)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WaveCueInside)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WaveCuePastData)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintRatio(const bench::RecordingReporter& runs, const char* hostile, const char* ordinary)
{
    const double time = runs.RealTime(ordinary);
    const double heap = runs.Counter(ordinary, "peak_heap_bytes");
    if (time > 0 && heap > 0)
        std::printf("%s: %.2f x the time and %.2f x the peak heap of %s\n", hostile, runs.RealTime(hostile) / time,
                    runs.Counter(hostile, "peak_heap_bytes") / heap, ordinary);
}

} // namespace

int main(int argc, char** argv)
{
    platform::TemporaryFolder temporary;
    folder = &temporary;
    std::filesystem::copy_file(AUDIO_FIXTURES "/midi/three_notes.mid", temporary.Path() / "three_notes.mid");
    // Header (format 0, one track, 4 ticks a beat), then note 60 on after the
    // longest delta and off by running status.
    Write("pause.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\4", 14) + std::string("MTrk\0\0\0\x0E", 8) +
                           std::string("\xFF\xFF\xFF\x7F\x90\x3C\x64\x00\x3C\x00\x00\xFF\x2F\x00", 14));
    Write("inside.wav", WaveWithCueAt(32));
    Write("past.wav", WaveWithCueAt(100000000));

    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "BM_MidiHugePause", "BM_MidiThreeNotes");
    PrintRatio(reporter, "BM_WaveCuePastData", "BM_WaveCueInside");
    return 0;
}
