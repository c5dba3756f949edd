// Whole-program runs that read the device settings file key by key: the Lu
// compile of the sample script (-e) and the assembly of a three-line source
// (-a), each from a program folder with the shipped settings and from one
// whose settings carry 10,000 more device sections (about 1.5 MB). A file
// that is parsed once keeps the second time near the first.
#include "platform/temporary_folder.h"
#include "program_copy.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kExtraSections = 10000;

// The sample TQ40K device's lines under names of their own.
std::string ExtraDeviceSections()
{
    std::string text;
    for (int i = 0; i < kExtraSections; ++i)
        text += "\r\n[BULK" + std::to_string(i) + "]\r\nCPU_TYPE=TQ40K\r\nLUMO_CODE=TQ40KLU.ASM\r\n"
                "Body_Type=TQ40K12S-EVB\r\nRAM_SIZE=128\r\nROM_SIZE=64K\r\nCODE_SIZE=16K\r\nTEST_CODE=TQ40K.H\r\n"
                "PLAY_USED=18\r\nBODY=TQ40K12S-EVB\r\n";
    return text;
}

struct ProgramFolder {
    explicit ProgramFolder(bool extraSections) : copy(AMBREL_PROGRAM_DIR)
    {
        if (extraSections)
            copy.Folder().Write("VARLO40K.INI", copy.Folder().Read("VARLO40K.INI") + ExtraDeviceSections());
    }
    bench::ProgramCopy copy;
};

struct Workspace {
    Workspace()
    {
        const fs::path lu = fs::path(AMBREL_SOURCE_DIR) / "samples" / "lu";
        for (const char* name : {"sample.lu", "HELLO.WAV", "BEEP.WAV", "WORDS.EIO"})
            fs::copy_file(lu / name, sources / name);
        sources.Write("three.asm", "CHIP TQ40K12S\nProgram\n NOP\n");
        // A settings file changed within the last 2 s is checked against its
        // bytes at each read; the runs read settled files, as a user's are.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
    ProgramFolder shipped{false};
    ProgramFolder extended{true};
    platform::TemporaryFolder sources;
};

Workspace& Files()
{
    static Workspace workspace;
    return workspace;
}

void Run(benchmark::State& state, const char* source, const char* option)
{
    Workspace& files = Files();
    const ProgramFolder& program = state.range(0) ? files.extended : files.shipped;
    const std::string command = "'" + program.copy.Program().string() + "' '" + (files.sources / source).string() +
                                "' " + option + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
}

void BM_LuCompile(benchmark::State& state) { Run(state, "sample.lu", "-e"); }
void BM_ThreeLineAssembly(benchmark::State& state) { Run(state, "three.asm", "-a"); }

BENCHMARK(BM_LuCompile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThreeLineAssembly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* run : {"BM_LuCompile", "BM_ThreeLineAssembly"}) {
        const std::string name = run;
        const double shipped = reporter.RealTime(name + "/0");
        const double extended = reporter.RealTime(name + "/1");
        if (shipped > 0 && extended > 0)
            std::printf("%s with %d more device sections takes %.2f times as long as with the shipped settings\n",
                        run, kExtraSections, extended / shipped);
    }
    benchmark::Shutdown();
    return 0;
}
