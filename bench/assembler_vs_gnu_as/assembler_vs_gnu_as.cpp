// Whole-process comparison of the batch assembly with GNU as, as a user runs
// both, on two shapes of source (see source_shapes.h): the built ambrel,
// copied with a program folder whose devices have room for the shapes,
// assembles each, "as --64" its x86-64 twin. The runs alternate in pairs so
// that a change of the machine's load hits both sides; the medians give the
// ratio, the children's peak resident sets the memory.
//   bench_assembler_vs_gnu_as [--lines N] [--pairs N] [--shape plain|macros] [--write DIR]
#include "build_paths.h"
#include "platform/temporary_folder.h"
#include "program_copy.h"
#include "source_shapes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A copy of the built program folder, with the shapes' devices.
void MakeProgramFolder(const fs::path& folder)
{
    bench::CopyProgramFolder(AMBREL_PROGRAM_DIR, folder);
    WriteFile(folder / "VARLO40K.INI", std::string("[INI]\r\nTITLE=Bench\r\n\r\n") + bench::kShapeDevices);
}

void WriteSources(const fs::path& folder, const bench::SourceShape& shape)
{
    fs::create_directories(folder);
    for (const auto& files : {shape.ambrel, shape.gnuAs})
        for (const auto& [name, text] : files)
            WriteFile(folder / name, text);
}

// Runs `argv` with its output discarded; its wall time and peak memory.
Run Measure(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

template <typename Field> double Median(std::vector<Run> runs, Field field)
{
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return field(a) < field(b); });
    const size_t mid = runs.size() / 2;
    return runs.size() % 2 ? field(runs[mid]) : (field(runs[mid - 1]) + field(runs[mid])) / 2;
}

// Interleaved pairs on one shape; false when GNU as failed.
bool Compare(const fs::path& program, const fs::path& folder, const bench::SourceShape& shape, int lines, int pairs)
{
    const std::vector<std::string> ambrel{program.string(), (folder / shape.ambrel.front().first).string(), "-a"};
    const std::vector<std::string> gnuAs{"as", "--64", "-o", (folder / "shape.o").string(),
                                         (folder / shape.gnuAs.front().first).string()};
    std::vector<Run> ours, theirs;
    for (int pair = 0; pair < pairs; ++pair) {
        ours.push_back(Measure(ambrel));
        theirs.push_back(Measure(gnuAs));
        std::printf("%s pair %d: ambrel %.3f s (exit %d), as %.3f s (exit %d)\n", shape.name.c_str(), pair + 1,
                    ours.back().seconds, ours.back().status, theirs.back().seconds, theirs.back().status);
    }
    if (theirs.front().status != 0) {
        std::printf("GNU as did not assemble its source (install binutils: scripts/setup)\n");
        return false;
    }
    const auto seconds = [](const Run& run) { return run.seconds; };
    const auto peak = [](const Run& run) { return static_cast<double>(run.peakKiB); };
    const double oursSeconds = Median(ours, seconds);
    const double theirSeconds = Median(theirs, seconds);
    std::printf("%s shape, %d lines, median of %d interleaved pairs:\n", shape.name.c_str(), lines, pairs);
    std::printf("  ambrel -a  %.3f s  %.0f lines/s  peak %.1f MiB\n", oursSeconds, lines / oursSeconds,
                Median(ours, peak) / 1024);
    std::printf("  GNU as     %.3f s  %.0f lines/s  peak %.1f MiB\n", theirSeconds, lines / theirSeconds,
                Median(theirs, peak) / 1024);
    std::printf("  ambrel takes %.2f times the time of GNU as\n", oursSeconds / theirSeconds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int lines = 200000;
    int pairs = 5;
    std::string only;
    fs::path writeTo;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--lines"))
            lines = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--pairs"))
            pairs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--shape"))
            only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--write"))
            writeTo = argv[i + 1];
    }
    std::vector<bench::SourceShape> shapes;
    if (only.empty() || only == "plain")
        shapes.push_back(bench::PlainShape(lines));
    if (only.empty() || only == "macros")
        shapes.push_back(bench::MacroShape(lines));
    if (shapes.empty()) {
        std::fprintf(stderr, "unknown shape %s (plain or macros)\n", only.c_str());
        return 2;
    }
    if (!writeTo.empty()) {
        MakeProgramFolder(writeTo / "program");
        for (const bench::SourceShape& shape : shapes) {
            const fs::path folder = writeTo / shape.name;
            WriteSources(folder, shape);
            std::printf("%s/program/ambrel %s/%s -a\nas --64 -o %s/shape.o %s/%s\n", writeTo.c_str(), folder.c_str(),
                        shape.ambrel.front().first.c_str(), folder.c_str(), folder.c_str(),
                        shape.gnuAs.front().first.c_str());
        }
        return 0;
    }
    platform::TemporaryFolder work;
    MakeProgramFolder(work / "program");
    for (const bench::SourceShape& shape : shapes) {
        WriteSources(work / shape.name, shape);
        if (!Compare(work / "program" / "ambrel", work / shape.name, shape, lines, pairs))
            return 1;
    }
    return 0;
}
