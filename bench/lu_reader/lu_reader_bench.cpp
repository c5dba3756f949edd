// Lines per second of the Lu source reader and section splitter on a
// generated 100,000-line script, next to a plain line-by-line read of the
// same text; the ratio of the two is printed at the end.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

// Measures how fast the compiler reads a generated script and splits it into sections, with a bare
// split into lines as the yardstick. Script builds the text once and all benchmarks share it. Each
// reports its lines as items processed, and main fetches the resulting rates from the reporter by
// benchmark name to print the ratio.
constexpr int kLineCount = 100000;

// Paths, states, keywords, comments, blank and tab-indented lines, CR LF ends.
const std::string& Script()
{
    // Built on the first call and kept, so later calls cost nothing. The benchmarks call it before
    // their loops, which leaves the generation untimed.
    static const std::string script = [] {
        std::string text = "[DEVICE]\r\nTQ40K_12\r\n[KEY]\r\nDIRECT=4 ; keys\r\n[INPUT_STATES]\r\n";
        int lines = 5;
        for (int i = 0; lines < kLineCount / 10; ++i, ++lines)
            text += "State" + std::to_string(i) + ": k1 k2/k3 k4\r\n";
        text += "[PATHS]\r\n";
        ++lines;
        for (int i = 0; lines < kLineCount; ++i, ++lines) {
            // Every fourth line starts a path and the next one continues it with &, followed by a
            // comment and a blank line.
            switch (i % 4) {
            case 0: text += "path" + std::to_string(i) + ": voice1 DELAY(2) M1=3 Jump_x\r\n"; break;
            case 1: text += "\t& voice2 {bg}P END\t; continued\r\n"; break;
            case 2: text += "; a comment line\r\n"; break;
            default: text += "\r\n"; break;
            }
        }
        return text;
    }();
    return script;
}

// `whileSplitting`: the compile's way, the reading on a thread of its own.
void ReadAndSplit(benchmark::State& state, bool whileSplitting)
{
    const std::string& script = Script();
    for (auto _ : state) {
        lubrik::CCompiler compiler;
        // The context points at a compiler that lives for one iteration, so the pointer is cleared
        // below before that compiler is destroyed. Its construction and destruction are timed as
        // well.
        lubrik::Context().currentCompiler = &compiler;
        if (whileSplitting) {
            compiler.ReadAndSplitSections(script);
        } else {
            compiler.ReadSource(script);
            compiler.SplitSections();
        }
        benchmark::DoNotOptimize(compiler.GetPathList().data());
        lubrik::Context().currentCompiler = nullptr;
    }
    state.SetItemsProcessed(state.iterations() * kLineCount);
}

void PlainLineRead(benchmark::State& state)
{
    const std::string& script = Script();
    for (auto _ : state) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < script.size()) {
            size_t end = script.find('\n', start);
            if (end == std::string::npos)
                end = script.size();
            // Copies the line without its LF but with the CR still on it.
            lines.emplace_back(script, start, end - start);
            start = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kLineCount);
}

// Wall time is needed for a fair comparison, since the main thread's processor time would leave
// out a separate reading thread. The capture names are part of the names main looks up.
BENCHMARK_CAPTURE(ReadAndSplit, ReadFirst, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReadAndSplit, WhileSplitting, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainLineRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double reader = reporter.Counter("ReadAndSplit/ReadFirst", "items_per_second");
    const double threaded = reporter.Counter("ReadAndSplit/WhileSplitting", "items_per_second");
    const double plain = reporter.Counter("PlainLineRead", "items_per_second");
    // Guards the division when a filter left a benchmark out. At 10 million lines a second for the
    // reader and 50 million for the plain read, the ratio is 5.0.
    if (reader > 0 && plain > 0)
        std::printf("reader+splitter: %.0f lines/s (reading on its own thread: %.0f); plain read: %.0f lines/s; "
                    "plain/reader ratio %.1f\n",
                    reader, threaded, plain, plain / reader);
    benchmark::Shutdown();
    return 0;
}
