// Whole compiles (reader, sections, checks, command translation by the
// TQ40K generator, .ASM and .DBG generation) of generated scripts with 10,000 and 20,000 commands. Paths jump to each
// other, define and use LOCATE_ labels and play voices, so every name
// look-up runs; the closing line prints how the time per command changes
// when the script doubles (1.0 = linear).
#include "build_paths.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/paths.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kCommandsPerPath = 8;

// INIT plus paths of eight commands each: about `commands` commands.
std::string Script(int commands)
{
    int paths = commands / kCommandsPerPath;
    std::string text = "[DEVICE]\r\nTQ40K_12\r\n[KEY]\r\nDIRECT=4\r\n[FILES]\r\nV1.WAV\r\nV2.WAV\r\n[INPUT_STATES]\r\n";
    for (int i = 0; i < 200; ++i)
        text += "S" + std::to_string(i) + ":P" + std::to_string(i % paths) + " X P1/P2 X\r\n";
    text += "[OUTPUT_STATES]\r\n{LED}O:P1=5 END\r\n[PATHS]\r\nINIT:END\r\n";
    for (int i = 0; i < paths; ++i) {
        std::string n = std::to_string(i);
        std::string next = std::to_string((i + 1) % paths);
        text += "P" + n + ":FREQ=8K V1.WAV LOCATE_L" + n + " P3=[1/0/FV/X] {LED}O\r\n";
        text += "& JUMP_L" + next + " P1?[1X0X]:[P" + next + " X] END\r\n";
    }
    return text;
}

void Compile(benchmark::State& state)
{
    const int commands = static_cast<int>(state.range(0));
    const std::string script = Script(commands);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lu_compile_bench";
    std::filesystem::create_directories(folder);
    // The code template and the command list of the sample device.
    platform::SetProgramFolder(LU_PROGRAM_FOLDER);
    for (auto _ : state) {
        lubrik::CCompiler compiler;
        lubrik::Context().currentCompiler = &compiler;
        int errors = compiler.Compile(script, (folder / "OUT.ASM").string(), (folder / "OUT.LOG").string(),
                                      LU_DEVICE_SETTINGS);
        if (errors != 0) {
            int line = 0;
            std::string text;
            compiler.GetError(0, line, text);
            state.SkipWithError(("the script does not compile: " + text).c_str());
            break;
        }
        lubrik::Context().currentCompiler = nullptr;
    }
    state.SetItemsProcessed(state.iterations() * commands);
    std::filesystem::remove_all(folder);
}

BENCHMARK(Compile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.Counter("Compile/10000", "items_per_second");
    const double large = reporter.Counter("Compile/20000", "items_per_second");
    if (small > 0 && large > 0)
        std::printf("10,000 commands: %.0f commands/s; 20,000 commands: %.0f commands/s; "
                    "time per command grows by %.3f when the script doubles\n",
                    small, large, small / large);
    benchmark::Shutdown();
    return 0;
}
