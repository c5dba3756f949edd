// Whole-process comparison of the batch assembly with GNU as, as a user runs
// both, on the shapes of source in source_shapes.h: the built ambrel,
// copied with a program folder whose devices have room for the shapes,
// assembles each, "as --64" its x86-64 twin. The runs alternate in turns,
// every other turn in the reverse order, so that a change of the machine's
// load hits every side; the medians give the times, the median of the
// turns' ratios (with their spread) the ratios, the children's peak
// resident sets the memory.
// With --against, another build of ambrel (its program folder, such as an
// earlier commit's build/bin) assembles the same sources in the same turns:
// this build's time as a ratio of that one's, and whether both wrote the
// same image. --instructions adds the instructions each ambrel executes on
// each shape under callgrind, and their ratio: a count that the machine's
// load does not move.
//   bench_assembler_vs_gnu_as [--lines N] [--pairs N] [--shape plain|macros|jumps|wren9]
//                             [--against PROGRAM_FOLDER] [--instructions] [--write DIR]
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
#include <optional>
#include <sstream>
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

std::string ReadFile(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// A copy of a built program folder, with the shapes' devices and the WREN9
// chip description beside the demo chip's.
void MakeProgramFolder(const fs::path& built, const fs::path& folder)
{
    bench::CopyProgramFolder(built, folder);
    WriteFile(folder / "VARLO40K.INI", std::string("[INI]\r\nTITLE=Bench\r\n\r\n") + bench::kShapeDevices);
    WriteFile(folder / "WREN9.SYM", bench::Wren9ChipDescription(ReadFile(folder / "DEMO16.SYM")));
}

// What a comparison needs of a shape once its files are written: the
// sources each ambrel assembles (the other build's, when there is one, in a
// folder of its own, so that the two images stand apart), and GNU as's.
struct WrittenShape {
    std::string name;
    fs::path ambrelSource;
    fs::path againstSource;
    fs::path gnuAsSource;
};

fs::path WriteFiles(const fs::path& folder, const std::vector<bench::NamedText>& files)
{
    fs::create_directories(folder);
    for (const auto& [name, text] : files)
        WriteFile(folder / name, text);
    return folder / files.front().first;
}

// Folders of names as long as each other: paths alike cost both builds alike.
WrittenShape WriteSources(const fs::path& work, const bench::SourceShape& shape, bool against)
{
    WrittenShape written{shape.name, WriteFiles(work / "this" / shape.name, shape.ambrel), {},
                         WriteFiles(work / "this" / shape.name, shape.gnuAs)};
    if (against)
        written.againstSource = WriteFiles(work / "that" / shape.name, shape.ambrel);
    return written;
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

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

template <typename Field> double Median(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(field(run));
    return MedianOf(std::move(values));
}

double Seconds(const Run& run) { return run.seconds; }
double PeakKiB(const Run& run) { return static_cast<double>(run.peakKiB); }

// The programs a comparison runs: this build's ambrel, another build's when
// asked for.
struct Programs {
    fs::path ambrel;
    std::optional<fs::path> against;
    fs::path againstFolder; // as named, for the report
};

std::vector<std::string> AmbrelRun(const fs::path& program, const fs::path& source)
{
    return {program.string(), source.string(), "-a"};
}

// The image "ambrel SOURCE -a" writes beside the source.
fs::path ImageOf(const fs::path& source) { return fs::path(source).replace_extension(".BIN"); }

// The instructions `program` executes on `source` under callgrind (its
// total); none when valgrind or the build failed.
std::optional<unsigned long long> CountInstructions(const fs::path& program, const fs::path& source)
{
    const fs::path out = fs::path(source).replace_extension(".callgrind");
    std::vector<std::string> argv{"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string()};
    for (const std::string& arg : AmbrelRun(program, source))
        argv.push_back(arg);
    if (Measure(argv).status != 0)
        return std::nullopt;
    std::ifstream profile(out);
    for (std::string line; std::getline(profile, line);)
        if (line.rfind("summary: ", 0) == 0)
            return std::strtoull(line.c_str() + 9, nullptr, 10);
    return std::nullopt;
}

void PrintInstructions(const Programs& programs, const WrittenShape& shape)
{
    const auto ours = CountInstructions(programs.ambrel, shape.ambrelSource);
    const auto theirs = CountInstructions(*programs.against, shape.againstSource);
    if (!ours || !theirs) {
        std::printf("  no instruction count (valgrind runs each ambrel: scripts/setup)\n");
        return;
    }
    std::printf("  instructions: ambrel %llu, the other build %llu: %.4f times (%+.2f %%)\n", *ours, *theirs,
                double(*ours) / double(*theirs), (double(*ours) / double(*theirs) - 1) * 100);
}

// A ratio of two sides' times: the median of the turns' ratios, and their
// spread, from which a reader sees whether the figure stands.
void PrintRatio(const char* text, const std::vector<Run>& ours, const std::vector<Run>& theirs)
{
    std::vector<double> ratios;
    for (size_t turn = 0; turn < ours.size(); ++turn)
        ratios.push_back(ours[turn].seconds / theirs[turn].seconds);
    const double median = MedianOf(ratios);
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  ambrel takes %.3f times the time of %s (turns %.3f to %.3f, a spread of %.0f %%)\n", median, text,
                *least, *most, (*most - *least) / median * 100);
}

// One side of a turn: what it runs and where its runs are kept.
struct Side {
    const char* name;
    std::vector<std::string> argv;
    std::vector<Run>* runs;
};

// Turns on one shape (this ambrel, the other build's, GNU as); false when
// a side failed. Every other turn runs the sides in the reverse order, so
// that whatever favours a place in the turn (a warm cache, a clock that
// speeds up) favours each side alike.
bool Compare(const Programs& programs, const WrittenShape& shape, int lines, int pairs, bool instructions)
{
    const fs::path folder = shape.gnuAsSource.parent_path();
    // GNU as finds included files in the folders that -I names.
    const std::vector<std::string> gnuAs{"as", "--64", "-I", folder.string(), "-o", (folder / "shape.o").string(),
                                         shape.gnuAsSource.string()};
    std::vector<Run> ours, against, theirs;
    std::vector<Side> sides{{"ambrel", AmbrelRun(programs.ambrel, shape.ambrelSource), &ours}};
    if (programs.against)
        sides.push_back({"other build", AmbrelRun(*programs.against, shape.againstSource), &against});
    sides.push_back({"as", gnuAs, &theirs});
    for (int pair = 0; pair < pairs; ++pair) {
        std::printf("%s turn %d:", shape.name.c_str(), pair + 1);
        for (const Side& side : sides) {
            side.runs->push_back(Measure(side.argv));
            std::printf("%s %s %.3f s (exit %d)", &side == &sides.front() ? "" : ",", side.name,
                        side.runs->back().seconds, side.runs->back().status);
        }
        std::printf("\n");
        std::reverse(sides.begin(), sides.end());
    }
    if (theirs.front().status != 0) {
        std::printf("GNU as did not assemble its source (install binutils: scripts/setup)\n");
        return false;
    }
    // A failed build would time the way to its first error.
    if (ours.front().status != 0 || (programs.against && against.front().status != 0)) {
        std::printf("ambrel did not assemble its source (%s)\n", shape.ambrelSource.c_str());
        return false;
    }
    const double oursSeconds = Median(ours, Seconds);
    const double theirSeconds = Median(theirs, Seconds);
    std::printf("%s shape, %d lines, median of %d interleaved turns:\n", shape.name.c_str(), lines, pairs);
    std::printf("  ambrel -a  %.3f s  %.0f lines/s  peak %.1f MiB\n", oursSeconds, lines / oursSeconds,
                Median(ours, PeakKiB) / 1024);
    if (programs.against) {
        const double againstSeconds = Median(against, Seconds);
        std::printf("  other -a   %.3f s  %.0f lines/s  peak %.1f MiB  (%s)\n", againstSeconds,
                    lines / againstSeconds, Median(against, PeakKiB) / 1024, programs.againstFolder.c_str());
    }
    std::printf("  GNU as     %.3f s  %.0f lines/s  peak %.1f MiB\n", theirSeconds, lines / theirSeconds,
                Median(theirs, PeakKiB) / 1024);
    PrintRatio("GNU as", ours, theirs);
    if (programs.against) {
        PrintRatio("the other build", ours, against);
        const bool same = ReadFile(ImageOf(shape.ambrelSource)) == ReadFile(ImageOf(shape.againstSource));
        std::printf("  the images of the two builds are %s\n", same ? "the same" : "DIFFERENT");
        if (instructions)
            PrintInstructions(programs, shape);
        if (!same)
            return false;
    }
    return true;
}

// The shapes asked for (all when `only` is empty), made one at a time.
std::vector<bench::SourceShape (*)(int)> ShapeMakers(const std::string& only)
{
    const std::pair<const char*, bench::SourceShape (*)(int)> shapes[] = {
        {"plain", bench::PlainShape}, {"macros", bench::MacroShape},
        {"jumps", bench::JumpsShape}, {"wren9", bench::Wren9Shape}};
    std::vector<bench::SourceShape (*)(int)> makers;
    for (const auto& [name, make] : shapes)
        if (only.empty() || only == name)
            makers.push_back(make);
    return makers;
}

} // namespace

int main(int argc, char** argv)
{
    int lines = 200000;
    int pairs = 5;
    bool instructions = false;
    std::string only;
    fs::path writeTo;
    std::optional<fs::path> against;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--instructions")) {
            instructions = true;
            continue;
        }
        if (i + 1 >= argc)
            break;
        if (!std::strcmp(argv[i], "--lines"))
            lines = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--pairs"))
            pairs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shape"))
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--write"))
            writeTo = argv[++i];
        else if (!std::strcmp(argv[i], "--against"))
            against = fs::absolute(argv[++i]);
    }
    const std::vector<bench::SourceShape (*)(int)> makers = ShapeMakers(only);
    if (makers.empty()) {
        std::fprintf(stderr, "unknown shape %s (plain, macros, jumps or wren9)\n", only.c_str());
        return 2;
    }
    if (against && !fs::is_regular_file(*against / "ambrel")) {
        std::fprintf(stderr, "no ambrel in %s (name another build's program folder, its build/bin)\n",
                     against->c_str());
        return 2;
    }
    if (instructions && !against) {
        std::fprintf(stderr, "--instructions compares with the build that --against names\n");
        return 2;
    }
    if (!writeTo.empty()) {
        MakeProgramFolder(AMBREL_PROGRAM_DIR, writeTo / "program");
        for (const auto make : makers) {
            const bench::SourceShape shape = make(lines);
            const WrittenShape written = WriteSources(writeTo, shape, false);
            const fs::path folder = written.gnuAsSource.parent_path();
            std::printf("%s/program/ambrel %s -a\nas --64 -I %s -o %s/shape.o %s\n", writeTo.c_str(),
                        written.ambrelSource.c_str(), folder.c_str(), folder.c_str(), written.gnuAsSource.c_str());
        }
        return 0;
    }
    platform::TemporaryFolder work;
    Programs programs{work / "program" / "ambrel", std::nullopt, {}};
    MakeProgramFolder(AMBREL_PROGRAM_DIR, work / "program");
    if (against) {
        MakeProgramFolder(*against, work / "against");
        programs.against = work / "against" / "ambrel";
        programs.againstFolder = *against;
    }
    std::vector<WrittenShape> written;
    for (const auto make : makers)
        written.push_back(WriteSources(work.Path(), make(lines), against.has_value()));
    for (const WrittenShape& shape : written)
        if (!Compare(programs, shape, lines, pairs, instructions))
            return 1;
    return 0;
}
