// A project of 200 small modules that call each other through EXTERN, every
// module assembled and linked (Rebuild All, both settings), against the
// assembly of the one source that holds every module's body; and a project
// of 255 such modules built after an edit of one (F7: the one module
// assembled, the others found current, the link).
#include "build_paths.h"
#include "build_commands/build_commands.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/module_files.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kModules = 200;
constexpr int kEditedProjectModules = 255;
constexpr const char* kHead = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n";

// Module `i`'s code of `count`: a step that calls the next module's.
std::string Body(int i, int count)
{
    const std::string n = std::to_string(i);
    const bool last = i + 1 == count;
    std::string body = "Step" + n + ":\n";
    body += "        MOV     R0, #" + std::to_string(i % 200 + 1) + "\n";
    body += "        ADD     R0, R1\n";
    body += "        CMP     R0, #0x20\n";
    body += "        BNZ     Skip" + n + "\n";
    if (!last)
        body += "        CALL    Step" + std::to_string(i + 1) + "\n";
    body += "Skip" + n + ":\n";
    body += "        OUT     PB, R0\n";
    body += "        RET\n";
    return body;
}

std::string Linkage(int i, int count)
{
    std::string lines = "        PUBLIC  Step" + std::to_string(i) + "\n";
    if (i + 1 < count)
        lines += "        EXTERN  Step" + std::to_string(i + 1) + "\n";
    return lines;
}

// The DEMO16 device in a program folder of its own, the project's modules
// and the joined source in a source folder.
struct Workspace {
    explicit Workspace(int count)
    {
        for (const char* name : {"VARLO40K.INI", "DEMO16.SYM", "DEMO16.H", "SPHTST.OK"})
            fs::copy_file(fs::path(AMBREL_SOURCE_DIR) / "samples" / name, program / name);
        std::string items = "[LINK]\r\n";
        std::string joined = kHead;
        for (int i = 0; i < count; ++i) {
            const std::string name = "m" + std::to_string(i) + ".asm";
            sources.Write(name, kHead + Linkage(i, count) + Body(i, count));
            modules.push_back((sources / name).string());
            items += "ITEM_" + std::to_string(i + 1) + "=" + name + "\r\n";
            joined += Body(i, count);
        }
        sources.Write("p.PRJ", items);
        sources.Write("joined.asm", joined);
    }
    platform::TemporaryFolder program;
    platform::TemporaryFolder sources;
    std::vector<std::string> modules;
};

Workspace& Files()
{
    static Workspace workspace(kModules);
    return workspace;
}

// An assembler as the program wires it, with the device's program folder.
struct Assembler {
    explicit Assembler(const fs::path& programFolder) : saved(platform::ProgramFolder())
    {
        platform::SetProgramFolder(programFolder);
        assembler::WireAssemblerLayers(state);
    }
    ~Assembler() { platform::SetProgramFolder(saved); }
    fs::path saved;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state{*memory, errors, host.Host()};
};

void ForgetMessages(assembler::testing::RecordingHost& host)
{
    host.located.clear();
    host.numbered.clear();
    host.plain.clear();
    host.progress.clear();
}

// The open project of the workspace's modules.
shell::ProjectLists ProjectOf(const Workspace& files)
{
    shell::ProjectLists project;
    project.link = files.modules;
    project.buildTarget = (files.sources / "p.PRJ").string();
    project.projectFolder = files.sources.Path().string() + "/";
    project.firstFile = project.link.front();
    project.projectOpen = true;
    return project;
}

// Rebuild All: every module assembled into its module file, then the link.
void BM_ProjectOfModules(benchmark::State& run)
{
    Workspace& files = Files();
    Assembler assembler(files.program.Path());
    shell::ProjectLists project = ProjectOf(files);
    shell::BuildCommands commands(assembler.state, project);
    commands.optimization = static_cast<int>(run.range(0));
    for (auto _ : run) {
        if (!commands.BuildProjectModules(true, true, false)) {
            run.SkipWithError("the project build failed");
            return;
        }
        ForgetMessages(assembler.host);
    }
    run.counters["modules"] = kModules;
}

// One F7, kept out of line so that an instruction count can take it alone
// (valgrind --tool=callgrind --toggle-collect='*BuildAfterEdit*').
[[gnu::noinline]] bool BuildAfterEdit(shell::BuildCommands& commands)
{
    return commands.BuildProjectModules(false, true, false);
}

// F7 after an edit of the middle module: its source as new as its module
// file, so that it alone is assembled again before the link.
void BM_ProjectWithOneModuleEdited(benchmark::State& run)
{
    static Workspace files(kEditedProjectModules);
    Assembler assembler(files.program.Path());
    shell::ProjectLists project = ProjectOf(files);
    shell::BuildCommands commands(assembler.state, project);
    commands.optimization = static_cast<int>(run.range(0));
    if (!commands.BuildProjectModules(true, true, false)) {
        run.SkipWithError("the project build failed");
        return;
    }
    const std::string& edited = files.modules[kEditedProjectModules / 2];
    const fs::path module = assembler::ModuleFilePath(edited);
    for (auto _ : run) {
        run.PauseTiming();
        fs::last_write_time(edited, fs::last_write_time(module));
        ForgetMessages(assembler.host);
        run.ResumeTiming();
        if (!BuildAfterEdit(commands)) {
            run.SkipWithError("the project build failed");
            return;
        }
    }
    run.counters["modules"] = kEditedProjectModules;
}

void BM_JoinedSource(benchmark::State& run)
{
    Workspace& files = Files();
    Assembler assembler(files.program.Path());
    assembler.state.build.writeOutputs = true;
    for (auto _ : run) {
        if (!assembler::BuildProject(assembler.state, files.sources / "joined.asm")) {
            run.SkipWithError("the joined source failed");
            return;
        }
        ForgetMessages(assembler.host);
    }
}

BENCHMARK(BM_ProjectOfModules)->Arg(0)->Arg(1)->ArgName("optimization")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectWithOneModuleEdited)->Arg(0)->Arg(1)->ArgName("optimization")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JoinedSource)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double joined = reporter.RealTime("BM_JoinedSource");
    for (const char* setting : {"0", "1"}) {
        const double project = reporter.RealTime("BM_ProjectOfModules/optimization:" + std::string(setting));
        if (project > 0 && joined > 0)
            std::printf("a project of %d modules (optimization %s) takes %.2f times its joined source\n", kModules,
                        setting, project / joined);
    }
    benchmark::Shutdown();
    return 0;
}
