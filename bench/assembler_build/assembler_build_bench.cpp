// Whole-program speed of the batch assembly: the built ambrel assembles a
// generated source for the demo chip (labels, forward jumps, equates: the
// "jumps" shape) from a program folder whose device has room for it; GNU as
// assembles its x86-64 twin of the same line count. Both run as processes,
// as a user runs them.
#include "build_paths.h"
#include "platform/temporary_folder.h"
#include "program_copy.h"
#include "source_shapes.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets the length of both generated sources and of the rates, which keeps the two timings
// comparable.
constexpr int kLines = 200000;

// The input files are written once by the constructor and read by all three benchmarks; the output
// of GNU as lands in the same temporary folder.
struct Workspace {
    Workspace() : program(AMBREL_PROGRAM_DIR)
    {
        program.Folder().Write("VARLO40K.INI", std::string("[INI]\r\nTITLE=Bench\r\n\r\n") + bench::kShapeDevices);
        // One shape supplies both twins; the text of the first entry on each side is what gets
        // written.
        const bench::SourceShape shape = bench::JumpsShape(kLines);
        sources.Write("bench.asm", shape.ambrel.front().second);
        sources.Write("bench.s", shape.gnuAs.front().second);
        // Three lines, matching the count that BM_AmbrelOneLineSource passes to RunCommand.
        sources.Write("one.asm", ".NEW_SYNTAX\nCHIP BENCH16\nProgram\n");
    }
    bench::ProgramCopy program;
    platform::TemporaryFolder sources;
};

Workspace& Files()
{
    // Built on the first call and kept until the program ends. The benchmarks call Files() before
    // their timed loop, so the setup isn't measured.
    static Workspace workspace;
    return workspace;
}

void RunCommand(benchmark::State& state, const std::string& command, int lines)
{
    for (auto _ : state) {
        // Each iteration starts a shell and the program in it, and both starts are part of the
        // measured time.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            // Leaving here sets no counter, so a failed command reports no rate.
            return;
        }
    }
    // kIsRate divides the total by the elapsed time: 200000 lines at 0.5 s per iteration give
    // 400,000 lines per second.
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_AmbrelAssembly(benchmark::State& state)
{
    Workspace& files = Files();
    // The quotes keep paths with blanks whole. Only standard output is dropped, so error output
    // still reaches the terminal.
    RunCommand(state, "'" + files.program.Program().string() + "' '" + (files.sources / "bench.asm").string()
                          + "' -a >/dev/null", kLines);
}

void BM_GnuAs(benchmark::State& state)
{
    Workspace& files = Files();
    RunCommand(state, "as --64 -o '" + (files.sources / "bench.o").string() + "' '"
                          + (files.sources / "bench.s").string() + "'", kLines);
}

// With so little to assemble, this shows mainly the fixed cost of starting the program, which is
// also contained in BM_AmbrelAssembly.
void BM_AmbrelOneLineSource(benchmark::State& state)
{
    Workspace& files = Files();
    RunCommand(state, "'" + files.program.Program().string() + "' '" + (files.sources / "one.asm").string()
                          + "' -a >/dev/null", 3);
}

// Wall time is needed because the work happens in child processes, whose CPU time isn't counted as
// this process's own.
BENCHMARK(BM_AmbrelAssembly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GnuAs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AmbrelOneLineSource)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ambrel = reporter.RealTime("BM_AmbrelAssembly");
    const double gnu = reporter.RealTime("BM_GnuAs");
    // Both times must be there, as a command-line filter can leave a benchmark out. The line
    // counts are equal, so the ratio of times is the ratio per line: 300 ms against 100 ms prints
    // 3.00.
    if (ambrel > 0 && gnu > 0)
        std::printf("ambrel -a is %.2f times as fast as GNU as per line (%d lines each)\n", gnu / ambrel, kLines);
    benchmark::Shutdown();
    return 0;
}
