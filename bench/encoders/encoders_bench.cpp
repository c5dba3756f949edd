// Speed of delqo, telqo and mirrak on 60 s of 16 kHz speech, called through
// their exports, beside sox encoding the same file to IMA ADPCM. Prints
// samples per second, the ratio to sox, and the heap that one encoding needs
// per sample. (Peak RSS of one encoding: encode_once under /usr/bin/time -v.)
#include "build_paths.h"
#include "heap_meter.h"
#include "hostif/encoder_library_exports.h"
#include "platform/shared_library.h"
#include "platform/temporary_folder.h"
#include "program_copy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Turns one minute of generated speech into a throughput figure for three encoder libraries and
// for sox. main first makes the folder, the program copy and the wave, which the benchmarks reach
// through the file-scope variables. Each benchmark sums the time of its own iterations and passes
// it to Record, which keeps the rate in a map. After the runs, main sets the encoders' rates in
// that map against that of sox.
constexpr int kSeconds = 60;
constexpr int kRate = 16000;
// 60 s at 16,000 a second is 960,000 samples, the divisor and multiplier for the figures below. It
// is not read from the wave, so the wave must really have this length.
constexpr double kSamples = double(kSeconds) * kRate;

platform::TemporaryFolder* folder;
const bench::ProgramCopy* program; // the libraries are loaded from the copy
std::string speechPath;
std::map<std::string, double> samplesPerSecond;

// 60 s of speech at 16 kHz: the committed phrase, resampled and repeated.
bool MakeSpeech()
{
    speechPath = (folder->Path() / "speech60.wav").string();
    // repeat 25 plays the phrase 26 times in all before trim cuts it, so the phrase must last at
    // least 60 / 26, about 2.31 s, to fill the minute. -D turns dithering off.
    const std::string command = "sox -D '" ENCODER_SPEECH_FIXTURE "' -r 16000 '" + speechPath +
                                "' repeat 25 trim 0 " + std::to_string(kSeconds) + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

void Record(benchmark::State& state, const std::string& name, double seconds)
{
    // Ten iterations in 2 s give 960,000 * 10 / 2 = 4,800,000 samples a second.
    const double rate = kSamples * double(state.iterations()) / seconds;
    // The library may call a benchmark several times while it settles the iteration count; each
    // call overwrites the entry, so the last one stands.
    samplesPerSecond[name] = rate;
    state.counters["samples_per_second"] = rate;
}

void EncodeWith(benchmark::State& state, const char* library, bool integerQbit)
{
    std::string error;
    auto lib = platform::SharedLibrary::Open(platform::CompanionLibraryPath(program->Folder().Path(), library), &error);
    if (!lib) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The exports are looked up before the loop, which keeps the lookups out of the measured time.
    const auto setPath = lib->Get<DpcmSetWaveFilePath>("SetWaveFilePath");
    const auto encode = lib->Get<DpcmEncProcess>("EncProcess");
    const auto size = lib->Get<DpcmGetConvertionSize>("GetConvertionSize");
    const auto release = lib->Get<DpcmReleaseResource>("ReleaseResource");
    // The flag picks the signature of the setter: an int for delqo, a float for telqo. It is set
    // once and serves all iterations.
    if (integerQbit)
        lib->Get<DelqoSetConvertionQbit>("SetConvertionQbit")(5);
    else
        lib->Get<TelqoSetConvertionQbit>("SetConvertionQbit")(1.5f);

    double seconds = 0;
    size_t peak = 0;
    for (auto _ : state) {
        // Resetting on each pass makes the peak that of a single encoding, and doing it before the
        // clock starts keeps it out of the time.
        heap_meter::ResetPeak();
        const auto begin = std::chrono::steady_clock::now();
        setPath(speechPath.c_str());
        if (!encode()) {
            state.SkipWithError("encoding failed");
            return;
        }
        benchmark::DoNotOptimize(size());
        // The release is inside the timed span, so an encoding is charged for its cleanup too.
        release();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        peak = std::max(peak, heap_meter::PeakAboveStart());
    }
    Record(state, library, seconds);
    // The largest peak of the iterations, not their sum: 1,920,000 bytes would show as 2 bytes per
    // sample.
    state.counters["heap_bytes_per_sample"] = double(peak) / kSamples;
}

// mirrak writes its six files beside the wave, as a user's call does.
void BM_Mirrak(benchmark::State& state)
{
    std::string error;
    auto lib = platform::SharedLibrary::Open(platform::CompanionLibraryPath(program->Folder().Path(), "mirrak"), &error);
    if (!lib) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto vrladpcm = lib->Get<VrladpcmExport>("Vrladpcm");
    double seconds = 0;
    size_t peak = 0;
    for (auto _ : state) {
        heap_meter::ResetPeak();
        const auto begin = std::chrono::steady_clock::now();
        // Stricter than encode_once: a status for warnings also ends this benchmark, and no rate
        // is recorded.
        if (vrladpcm(speechPath.c_str(), "", "", 5).status != 0) {
            state.SkipWithError("encoding failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        peak = std::max(peak, heap_meter::PeakAboveStart());
    }
    Record(state, "mirrak", seconds);
    state.counters["heap_bytes_per_sample"] = double(peak) / kSamples;
}

void BM_Delqo(benchmark::State& state) { EncodeWith(state, "delqo", true); }
void BM_Telqo(benchmark::State& state) { EncodeWith(state, "telqo", false); }

// Each iteration starts a shell and sox, so process start and file access are part of the sox
// rate. There is no heap figure, as the work happens in another process.
void BM_SoxImaAdpcm(benchmark::State& state)
{
    const std::string command = "sox -D '" + speechPath + "' -e ima-adpcm '" +
                                (folder->Path() / "speech60_ima.wav").string() + "' 2>/dev/null";
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sox failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    Record(state, "sox", seconds);
}

// Wall time governs the iteration count; processor time of this process would miss the work sox
// does in its child.
BENCHMARK(BM_Delqo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Telqo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Mirrak)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoxImaAdpcm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The file-scope pointers refer to locals of main, which therefore have to outlive the
    // benchmark runs. MakeSpeech needs the folder pointer set before it is called.
    platform::TemporaryFolder temporary;
    folder = &temporary;
    const bench::ProgramCopy built(AMBREL_PROGRAM_DIR);
    program = &built;
    if (!MakeSpeech()) {
        std::fprintf(stderr, "encoders_bench: sox could not make the 60 s speech input\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter on the command line can leave benchmarks out. Without a sox rate there is nothing
    // to divide by, and the check on each encoder keeps a missing one from being printed as zero.
    if (samplesPerSecond.count("sox"))
        for (const char* encoder : {"delqo", "telqo", "mirrak"})
            if (samplesPerSecond.count(encoder))
                std::printf("%s: %.0f samples/s, %.2f x sox IMA ADPCM (%.0f samples/s)\n", encoder,
                            samplesPerSecond[encoder], samplesPerSecond[encoder] / samplesPerSecond["sox"],
                            samplesPerSecond["sox"]);
    return 0;
}
