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

// What a comparison needs of a shape once its files are written.
struct WrittenShape {
    std::string name;
    fs::path ambrelSource;
    fs::path gnuAsSource;
};

WrittenShape WriteSources(const fs::path& folder, const bench::SourceShape& shape)
{
    fs::create_directories(folder);
    for (const auto& files : {shape.ambrel, shape.gnuAs})
        for (const auto& [name, text] : files)
            WriteFile(folder / name, text);
    return {shape.name, folder / shape.ambrel.front().first, folder / shape.gnuAs.front().first};
}

// Runs `argv` with its output discarded; its wall time and peak memory. The
// child's peak counts what it shared with this process before exec, so the
// sources are never held here while a child runs.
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
bool Compare(const fs::path& program, const WrittenShape& shape, int lines, int pairs)
{
    const fs::path folder = shape.ambrelSource.parent_path();
    const std::vector<std::string> ambrel{program.string(), shape.ambrelSource.string(), "-a"};
    // GNU as finds included files in the folders that -I names.
    const std::vector<std::string> gnuAs{"as", "--64", "-I", folder.string(), "-o", (folder / "shape.o").string(),
                                         shape.gnuAsSource.string()};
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
    // A failed build would time the way to its first error.
    if (ours.front().status != 0) {
        std::printf("ambrel did not assemble its source (%s)\n", shape.ambrelSource.c_str());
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

// The shapes asked for (all when `only` is empty), made one at a time.
std::vector<bench::SourceShape (*)(int)> ShapeMakers(const std::string& only)
{
    std::vector<bench::SourceShape (*)(int)> makers;
    if (only.empty() || only == "plain")
        makers.push_back(bench::PlainShape);
    if (only.empty() || only == "macros")
        makers.push_back(bench::MacroShape);
    return makers;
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
    const std::vector<bench::SourceShape (*)(int)> makers = ShapeMakers(only);
    if (makers.empty()) {
        std::fprintf(stderr, "unknown shape %s (plain or macros)\n", only.c_str());
        return 2;
    }
    if (!writeTo.empty()) {
        MakeProgramFolder(writeTo / "program");
        for (const auto make : makers) {
            const bench::SourceShape shape = make(lines);
            const WrittenShape written = WriteSources(writeTo / shape.name, shape);
            const fs::path folder = written.ambrelSource.parent_path();
            std::printf("%s/program/ambrel %s -a\nas --64 -I %s -o %s/shape.o %s\n", writeTo.c_str(),
                        written.ambrelSource.c_str(), folder.c_str(), folder.c_str(), written.gnuAsSource.c_str());
        }
        return 0;
    }
    platform::TemporaryFolder work;
    MakeProgramFolder(work / "program");
    std::vector<WrittenShape> written;
    for (const auto make : makers) {
        const bench::SourceShape shape = make(lines);
        written.push_back(WriteSources(work / shape.name, shape));
    }
    for (const WrittenShape& shape : written)
        if (!Compare(work / "program" / "ambrel", shape, lines, pairs))
            return 1;
    return 0;
}
