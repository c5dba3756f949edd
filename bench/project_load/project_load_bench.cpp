// Loading the lists of a project with 4,000 items (every file present), next
// to one plain read of the same project file; the ratio of the two is
// printed at the end. A load reads the file once, so the ratio stays near
// the cost of checking each item's file.
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/temporary_folder.h"
#include "project/project_file.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kItemCount = 4000;

struct Project {
    platform::TemporaryFolder folder;
    shell::ProjectLists lists;

    Project()
    {
        // Three sources to every header, as projects have them.
        std::string link = "[LINK]\r\n";
        std::string head = "[HEAD]\r\n";
        int sources = 0;
        int headers = 0;
        for (int i = 1; i <= kItemCount; ++i) {
            const bool source = i % 4 != 0;
            const std::string name = (source ? "src\\module" : "inc\\defs") + std::to_string(i) + (source ? ".asm" : ".h");
            folder.Write(platform::ToForwardSlashes(name), "");
            const std::string item = "ITEM_" + std::to_string(source ? ++sources : ++headers) + "=" + name + "\r\n";
            (source ? link : head) += item;
        }
        folder.Write("big.prj", link + head + "[INI]\r\nOPEN_FILE=src\\module1.asm\r\n");
        shell::SetProjectTarget(lists, (folder / "big.prj").string());
        lists.projectOpen = true;
    }
};

Project& TheProject()
{
    static Project project;
    return project;
}

void LoadProjectLists(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        shell::LoadProjectLists(project.lists);
        benchmark::DoNotOptimize(project.lists.link.data());
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}

void ReadFileOnce(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        auto bytes = platform::ReadRegularFile(project.folder / "big.prj");
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}

BENCHMARK(LoadProjectLists)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFileOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.RealTime("LoadProjectLists");
    const double read = reporter.RealTime("ReadFileOnce");
    if (load > 0 && read > 0)
        std::printf("project load: %.2f ms; one read of the file: %.3f ms; load/read ratio %.0f\n", load, read,
                    load / read);
    benchmark::Shutdown();
    return 0;
}
