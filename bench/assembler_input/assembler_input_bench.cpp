// The assembler's input layer over a large generated source: lines per
// second through ReadChar, with and without the listing, against a plain
// byte loop over the same text (the ratio is printed at the end).
#include "assembler/asm_state.h"
#include "assembler/input_frame.h"
#include "assembler/listing.h"
#include "assembler/testing/recording_host.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kLines = 200000;

const std::string& GeneratedSource()
{
    // The lambda runs once, on the first call; later calls return the same string.
    static const std::string source = [] {
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            // Four line kinds take turns: label, instruction with comment, jump and equate. The
            // text is only read character by character, not assembled.
            switch (i % 4) {
            case 0: text += "LABEL" + std::to_string(i) + ":\r\n"; break;
            case 1: text += "        LD      A, #" + std::to_string(i & 0xFF) + "   ; load the counter\r\n"; break;
            case 2: text += "        JMP     LABEL" + std::to_string(i + 2) + "\r\n"; break;
            default: text += "VALUE" + std::to_string(i) + " EQU " + std::to_string(i * 3) + "\r\n"; break;
            }
        }
        return text;
    }();
    return source;
}

// Both input benchmarks run through here and differ only in the listing flag, so the gap between
// their rates is the cost of the listing.
void ReadWholeSource(benchmark::State& run, bool listing)
{
    auto memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table;
    assembler::testing::RecordingHost host;
    // Set before the state is built from the host.
    host.listingWanted = listing;
    // The state is built on memory, table and host, so they are declared first and outlive it.
    // They are reused by all iterations.
    assembler::AsmState state(*memory, table, host.Host());
    for (auto _ : run) {
        // Each pass starts from a reset core and reads from the first byte again. The frame pushed
        // below is popped and the listing finished before the next pass.
        assembler::ResetAsmCore(state);
        assembler::OpenListing(state);
        state.code.codeSize = 0x40000;
        assembler::PushFileFrame(state, assembler::kFrameSource, platform::LargeFileBytes(GeneratedSource()), 0);
        long lineEnds = 0;
        // The end-of-input character is tested before the body runs, so it ends the loop without
        // being counted.
        for (int c = assembler::ReadChar(state); c != assembler::kEndOfInputChar; c = assembler::ReadChar(state))
            lineEnds += c == assembler::kEndOfLineChar;
        assembler::PopFileFrame(state);
        assembler::FinishListing(state, {}, false);
        // Without a visible use of the count, the compiler could drop work that leads only to it.
        benchmark::DoNotOptimize(lineEnds);
    }
    run.counters["lines/s"] = benchmark::Counter(double(kLines) * double(run.iterations()), benchmark::Counter::kIsRate);
}

void BM_InputLayer(benchmark::State& run) { ReadWholeSource(run, false); }
void BM_InputLayerWithListing(benchmark::State& run) { ReadWholeSource(run, true); }

// The baseline: one pass over the bytes that turns CR LF into one line end.
void BM_PlainByteLoop(benchmark::State& run)
{
    const std::string& source = GeneratedSource();
    for (auto _ : run) {
        long lineEnds = 0;
        for (size_t i = 0; i < source.size(); ++i) {
            const char c = source[i];
            // Skipping the LF makes a CR LF pair count once, while a lone CR or LF still counts.
            // The bounds test covers a CR as the last byte.
            if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n')
                ++i;
            lineEnds += c == '\r' || c == '\n';
        }
        benchmark::DoNotOptimize(lineEnds);
    }
    run.counters["lines/s"] = benchmark::Counter(double(kLines) * double(run.iterations()), benchmark::Counter::kIsRate);
}

// These run inside the process without UseRealTime, so their rates are per second of CPU time.
BENCHMARK(BM_InputLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InputLayerWithListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainByteLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double baseline = reporter.Counter("BM_PlainByteLoop", "lines/s");
    for (const char* name : {"BM_InputLayer", "BM_InputLayerWithListing"}) {
        const double rate = reporter.Counter(name, "lines/s");
        // A benchmark left out by a filter has no rate to print. With 20 million lines/s against
        // 80 million for the plain loop, the line shows 0.250.
        if (baseline > 0 && rate > 0)
            std::printf("%s: %.0f lines/s, %.3f of the plain byte loop\n", name, rate, rate / baseline);
    }
    benchmark::Shutdown();
    return 0;
}
