// A key press and release over a .PIN file of N entries that all drive one
// pin: pulls (each level a walk of the whole chain without an index) and
// follows of another pin (each listed with the source and taken out again).
// Eight times the entries should cost about eight times as much; the ratios
// are printed at the end.
#include "pin_stimulus/pin_stimulus.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

class BusyHost : public debugger::PinSimulationHost {
public:
    void PinOutputsChangedHook(std::uint32_t, std::uint32_t level) override { benchmark::DoNotOptimize(level); }
    bool RunBusy() override { return true; }
};

constexpr std::uint32_t kKeyUp = 0xC000; // released, previously down

void PressAndRelease(benchmark::State& state, const char* entry)
{
    BusyHost host;
    debugger::PinStimulus stimulus(host);
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += std::string(entry) + "\r\n";
    stimulus.CompilePinText(text);
    for (auto _ : state) {
        for (std::uint32_t flags : {0u, kKeyUp}) {
            stimulus.QueueSimKeyEvent('A', flags, 0);
            while (stimulus.SimKeyEventPending())
                stimulus.ApplySimKeyEvent();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Pulls(benchmark::State& state) { PressAndRelease(state, "P03 PH A"); }
void BM_Follows(benchmark::State& state) { PressAndRelease(state, "P03 P00 A"); }

BENCHMARK(BM_Pulls)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Follows)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* run : {"BM_Pulls", "BM_Follows"}) {
        const std::string name = run;
        const double small = reporter.RealTime(name + "/1000");
        const double large = reporter.RealTime(name + "/8000");
        if (small > 0 && large > 0)
            std::printf("%s: 8,000 entries take %.1f times as long as 1,000 (8 for a linear cost, 64 for a "
                        "quadratic one)\n", run, large / small);
    }
    benchmark::Shutdown();
    return 0;
}
