// What a small build costs as a whole process: loading, start-up, the
// assembly and the exit of the built "ambrel x.asm -a" on a one-instruction
// source, started directly (no shell), in pairs with GNU as on a
// one-instruction source so that both see the same load. Prints the medians
// and their ratio. Usage: bench_startup [runs]
#include "build_paths.h"
#include "platform/temporary_folder.h"
#include "program_copy.h"
#include "quiet_spawn.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One run with standard output and error thrown away; its wall time in
// milliseconds, or a negative number when it failed.
double TimedRun(const std::vector<std::string>& arguments)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = bench::SpawnQuietly(arguments);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    platform::TemporaryFolder sources;
    sources.Write("x.asm", "CHIP DEMO16A\nProgram\nNOP\n");
    sources.Write("x.s", "nop\n");
    const bench::ProgramCopy built(AMBREL_PROGRAM_DIR);
    const std::vector<std::string> ambrel = {built.Program().string(), (sources / "x.asm").string(), "-a"};
    const std::vector<std::string> gnuAs = {"as", "--64", "-o", (sources / "x.o").string(), (sources / "x.s").string()};

    // The first runs fill the page cache and are not counted.
    for (int i = 0; i < 3; ++i) {
        TimedRun(ambrel);
        TimedRun(gnuAs);
    }
    std::vector<double> ambrelTimes;
    std::vector<double> asTimes;
    for (int i = 0; i < runs; ++i) {
        ambrelTimes.push_back(TimedRun(ambrel));
        asTimes.push_back(TimedRun(gnuAs));
        if (ambrelTimes.back() < 0 || asTimes.back() < 0) {
            std::fprintf(stderr, "bench_startup: run %d failed\n", i + 1);
            return 1;
        }
    }
    const double ambrelMedian = Median(ambrelTimes);
    const double asMedian = Median(asTimes);
    std::printf("ambrel x.asm -a, one instruction: median %.1f ms of %d runs\n", ambrelMedian, runs);
    std::printf("as x.s, one instruction:          median %.1f ms of %d runs\n", asMedian, runs);
    std::printf("ambrel takes %.2f times as long as GNU as\n", ambrelMedian / asMedian);
    return 0;
}
