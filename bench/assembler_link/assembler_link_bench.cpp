// The link step over 50 module files of 64K words each (the first four with
// code records, the rest as data above the code table), against reading
// and copying the same bytes (the ratio is printed at the end).
#include "assembler/asm_state.h"
#include "assembler/linker.h"
#include "assembler/module_files.h"
#include "assembler/testing/recording_host.h"
#include "platform/temporary_folder.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The image is 50 * 0x10000 = 3,276,800 words, the value BM_LinkModules expects as linkEnd.
constexpr uint32_t kModules = 50;
constexpr uint32_t kModuleWords = 0x10000;

// Writes the module files once, each from a hand-filled simulator memory, with no source
// assembled. Memory and state are local to the constructor; only the files and their paths are
// kept for the benchmarks.
struct Workspace {
    Workspace()
    {
        auto memory = assembler::CreateSimulatorMemory();
        assembler::ErrorTable table;
        assembler::testing::RecordingHost host;
        assembler::AsmState state(*memory, table, host.Host());
        for (uint32_t i = 0; i < kModules; ++i) {
            // Every module starts from a reset core, so the chip name and the link fields are set
            // again each time.
            assembler::ResetAsmCore(state);
            // The same chip name is given to the link as linkChipName.
            state.code.chipName = "DEMO16A";
            const std::filesystem::path source = folder / ("m" + std::to_string(i) + ".asm");
            // The source is only a name from which the module's path is derived; no .asm text is
            // written here.
            state.sourceFiles.Add(source.string());
            state.link.projectFolder = folder.Path();
            state.link.firstModule = i == 0;
            // The modules lie end to end: module 3 covers 0x30000 to 0x3FFFF.
            const uint32_t base = i * kModuleWords;
            for (uint32_t a = base; a < base + kModuleWords; ++a) {
                // The cast keeps the low 16 bits, so the pattern repeats every 0x10000 words and
                // each module holds the same values: 0x10001 * 7 is stored as 7, like address 1.
                memory->codeWords[a] = static_cast<uint16_t>(a * 7);
                // Addresses inside the code table get a record, whose first field counts from 1
                // within the module. Higher ones are marked in a bitmap of 256-word blocks, 32 to
                // an element: 0x42300 sets bit 3 of element 33.
                if (a < assembler::kCodeTableSize)
                    memory->codeRecords[a] = assembler::CodeRecord{a - base + 1, 0, 3, 0};
                else
                    memory->usedBlocks[a >> 13] |= 1u << ((a >> 8) & 31);
            }
            state.code.romTop = base + kModuleWords;
            state.code.programCounter = state.code.romTop;
            const std::filesystem::path module = assembler::ModuleFilePath(source);
            // There is no benchmark state here to report an error to, and the timings would mean
            // nothing without the module.
            if (!assembler::WriteObjectFile(state, module, assembler::CurrentModuleCounters(state)))
                std::abort();
            sources.push_back(source);
            modules.push_back(module);
            // Takes back this module's records and block marks, so they don't carry over into the
            // next module's file. A module spans exactly 8 bitmap elements, so clearing whole
            // elements touches no neighbour.
            for (uint32_t a = base; a < base + kModuleWords; ++a) {
                if (a < assembler::kCodeTableSize)
                    memory->codeRecords[a] = {};
                memory->usedBlocks[a >> 13] = 0;
            }
        }
    }
    platform::TemporaryFolder folder;
    std::vector<std::filesystem::path> sources;
    std::vector<std::filesystem::path> modules;
};

Workspace& Modules()
{
    // The first call writes all module files; the benchmarks make it before their timed loops.
    static Workspace workspace;
    return workspace;
}

uint64_t ModuleBytes()
{
    uint64_t total = 0;
    // Sizes are taken from the files on disk, so headers and records count too. Both benchmarks
    // report this same total per iteration.
    for (const auto& module : Modules().modules)
        total += std::filesystem::file_size(module);
    return total;
}

void BM_LinkModules(benchmark::State& run)
{
    Workspace& workspace = Modules();
    auto memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table;
    assembler::testing::RecordingHost host;
    assembler::AsmState state(*memory, table, host.Host());
    for (auto _ : run) {
        assembler::ResetAsmCore(state);
        // A fresh LinkState drops the results of the previous pass; the link settings have to
        // follow it.
        state.link = assembler::LinkState{};
        state.link.linkMode = true;
        state.link.linkChipName = "DEMO16A";
        state.link.projectFolder = workspace.folder.Path();
        // A device as large as the image: every module's words fit.
        state.code.codeSize = assembler::kCodeTableSize;
        state.code.romSize = assembler::kCodeWordCount;
        assembler::LinkModules(state, workspace.sources, nullptr);
        // Besides the success flag, the end address is checked, so a link that stopped early can't
        // pass as a fast one.
        if (!state.code.assemblyOk || state.link.linkEnd != kModules * kModuleWords)
            run.SkipWithError("the link failed");
        // Keeps messages of one pass from piling up over the iterations.
        host.located.clear();
        benchmark::DoNotOptimize(memory->codeWords[kModuleWords]);
    }
    run.SetBytesProcessed(int64_t(ModuleBytes()) * int64_t(run.iterations()));
}

// The baseline: reading every module file and copying its bytes into an image.
void BM_CopyModuleBytes(benchmark::State& run)
{
    Workspace& workspace = Modules();
    // Sized before timing to hold all files one after another, so the copies below need no growth.
    std::vector<char> image(ModuleBytes());
    for (auto _ : run) {
        size_t at = 0;
        for (const auto& module : workspace.modules) {
            std::ifstream file(module, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            // Each file goes behind the one before it, with `at` as the running end.
            std::memcpy(image.data() + at, bytes.data(), bytes.size());
            at += bytes.size();
        }
        benchmark::DoNotOptimize(image.data());
    }
    run.SetBytesProcessed(int64_t(ModuleBytes()) * int64_t(run.iterations()));
}

BENCHMARK(BM_LinkModules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyModuleBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.RealTime("BM_CopyModuleBytes");
    const double link = reporter.RealTime("BM_LinkModules");
    // Both times are needed for the ratio. Above 1 the link is slower than the copy: 30 ms against
    // 20 ms prints 1.50.
    if (copy > 0 && link > 0)
        std::printf("link of %u modules of %u words: %.2f times the time of copying the same bytes\n", kModules,
                    kModuleWords, link / copy);
    benchmark::Shutdown();
    return 0;
}
