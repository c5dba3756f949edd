// Whole-program speed of the batch assembly: the built ambrel assembles a
// generated source for the demo chip (labels, forward jumps, equates) from a
// program folder whose device has room for it; GNU as assembles an x86-64
// source of the same line count. Both run as processes, as a user runs them.
#include "build_paths.h"
#include "platform/temporary_folder.h"
#include "program_copy.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 200000;
constexpr int kLinesPerBlock = 10;

// A device like the demo's with the largest code area, so that every line fits.
constexpr const char* kBenchDevice =
    "[INI]\r\nTITLE=Bench\r\n\r\n[BENCH16]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=256K\r\n"
    "CODE_SIZE=256K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\n";

std::string DemoChipSource(int lines)
{
    std::string text = ".NEW_SYNTAX\nCHIP BENCH16\nProgram\n";
    for (int block = 0; (block + 1) * kLinesPerBlock + 3 <= lines; ++block) {
        const std::string n = std::to_string(block);
        text += "STEP" + n + " EQU " + std::to_string(block % 200 + 1) + "\n";
        text += "L" + n + ":\n";
        text += "        MOV     R0, #STEP" + n + "\n";
        text += "        ADD     R0, R1\n";
        text += "        CMP     R0, #0x20\n";
        text += "        BNZ     F" + n + "\n"; // a forward jump
        text += "        OUT     PB, R0\n";
        text += "        SHL     R1, 2\n";
        text += "F" + n + ":\n";
        text += "        BSET    PB, 7\n";
    }
    return text;
}

std::string GnuAsSource(int lines)
{
    std::string text = "        .text\n        .globl start\nstart:\n";
    for (int block = 0; (block + 1) * kLinesPerBlock + 3 <= lines; ++block) {
        const std::string n = std::to_string(block);
        text += "        .equ STEP" + n + ", " + std::to_string(block % 200 + 1) + "\n";
        text += "L" + n + ":\n";
        text += "        movl    $STEP" + n + ", %eax\n";
        text += "        addl    %ebx, %eax\n";
        text += "        cmpl    $0x20, %eax\n";
        text += "        jne     F" + n + "\n";
        text += "        movl    %eax, %ecx\n";
        text += "        shll    $2, %ebx\n";
        text += "F" + n + ":\n";
        text += "        orl     $0x80, %ecx\n";
    }
    return text;
}

struct Workspace {
    Workspace() : program(AMBREL_PROGRAM_DIR)
    {
        program.Folder().Write("VARLO40K.INI", kBenchDevice);
        sources.Write("bench.asm", DemoChipSource(kLines));
        sources.Write("bench.s", GnuAsSource(kLines));
        sources.Write("one.asm", ".NEW_SYNTAX\nCHIP BENCH16\nProgram\n");
    }
    bench::ProgramCopy program;
    platform::TemporaryFolder sources;
};

Workspace& Files()
{
    static Workspace workspace;
    return workspace;
}

void RunCommand(benchmark::State& state, const std::string& command, int lines)
{
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_AmbrelAssembly(benchmark::State& state)
{
    Workspace& files = Files();
    RunCommand(state, "'" + files.program.Program().string() + "' '" + (files.sources / "bench.asm").string()
                          + "' -a >/dev/null", kLines);
}

void BM_GnuAs(benchmark::State& state)
{
    Workspace& files = Files();
    RunCommand(state, "as --64 -o '" + (files.sources / "bench.o").string() + "' '"
                          + (files.sources / "bench.s").string() + "'", kLines);
}

void BM_AmbrelOneLineSource(benchmark::State& state)
{
    Workspace& files = Files();
    RunCommand(state, "'" + files.program.Program().string() + "' '" + (files.sources / "one.asm").string()
                          + "' -a >/dev/null", 3);
}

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
    if (ambrel > 0 && gnu > 0)
        std::printf("ambrel -a is %.2f times as fast as GNU as per line (%d lines each)\n", gnu / ambrel, kLines);
    benchmark::Shutdown();
    return 0;
}
