// Whole-process speed and memory of the Lu translation: the built ambrel
// translates generated scripts of 10,000, 100,000 and 300,000 lines
// (`ambrel X.lu -e`) for the sample devices of every family (TQ40K, TM37, TM380, TM383), five times
// each; printed are the lines per second of the median run, the median
// processor time (user and system, steadier than the wall clock on a busy
// machine) and the largest peak resident memory of the five, and the
// machine's load before and after, which the times depend on. A spawned
// child's peak counts the bench's own until the exec, so the bench itself
// stays small.
//   lu_compile_bench                    measure the built program
//   lu_compile_bench --program PROGRAM  measure another build (a copy of its bin folder)
//   lu_compile_bench --write DIR        only write the scripts (and their voices) into DIR
#include "build_paths.h"
#include "program_copy.h"
#include "profile/lu_script_generator.h"
#include "platform/temporary_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace workload = lubrik::workload;

constexpr int kRuns = 5;
constexpr int kSizes[] = {10000, 100000, 300000};
constexpr workload::LuFamily kFamilies[] = {workload::LuFamily::TQ40K, workload::LuFamily::TM37, workload::LuFamily::TM380,
                                            workload::LuFamily::TM383};

fs::path ScriptName(workload::LuFamily family, int lines)
{
    return std::string(workload::FamilyName(family)) + "_" + std::to_string(lines / 1000) + "K.lu";
}

void WriteScripts(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const char* voice : {"HELLO.WAV", "BEEP.WAV"})
        fs::copy_file(fs::path(AMBREL_SOURCE_DIR) / "samples" / "lu" / voice, folder / voice,
                      fs::copy_options::overwrite_existing);
    for (workload::LuFamily family : kFamilies)
        for (int lines : kSizes) {
            std::ofstream out(folder / ScriptName(family, lines), std::ios::binary);
            workload::WriteLuScript(family, lines, out);
        }
}

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
    bool succeeded = false;
};

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One `ambrel SCRIPT -e`, its output thrown away.
Run Translate(const std::string& program, const fs::path& script)
{
    const std::string file = script.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), const_cast<char*>("-e"),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(child, &status, 0, &usage) == child) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
            run.peakKiB = usage.ru_maxrss;
            run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

bool Measure(const std::string& program, const fs::path& folder, workload::LuFamily family, int lines)
{
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    long peakKiB = 0;
    for (int i = 0; i < kRuns; ++i) {
        const Run run = Translate(program, folder / ScriptName(family, lines));
        if (!run.succeeded) {
            std::printf("%s %d lines: the translation failed\n", workload::FamilyName(family).data(), lines);
            return false;
        }
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    const double median = Median(seconds);
    std::printf("%-6s %7d lines: %9.0f lines/s (median %6.1f ms, processor %6.1f ms), peak RSS %6.1f MiB\n",
                workload::FamilyName(family).data(), lines, lines / median, median * 1000, Median(cpuSeconds) * 1000,
                peakKiB / 1024.0);
    std::fflush(stdout);
    return true;
}

// The machine's load average over the last minute.
void PrintLoad(const char* when)
{
    double load = 0;
    if (getloadavg(&load, 1) == 1)
        std::printf("load average %s: %.1f\n", when, load);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        WriteScripts(argv[2]);
        return 0;
    }
    std::optional<bench::ProgramCopy> built;
    std::string program;
    if (argc == 3 && std::strcmp(argv[1], "--program") == 0) {
        program = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--program PROGRAM | --write FOLDER]\n", argv[0]);
        return 2;
    } else {
        built.emplace(AMBREL_PROGRAM_DIR);
        program = built->Program().string();
    }
    platform::TemporaryFolder folder;
    WriteScripts(folder.Path());
    PrintLoad("before");
    bool succeeded = true;
    for (workload::LuFamily family : kFamilies)
        for (int lines : kSizes)
            succeeded = Measure(program, folder.Path(), family, lines) && succeeded;
    PrintLoad("after");
    return succeeded ? 0 : 1;
}
