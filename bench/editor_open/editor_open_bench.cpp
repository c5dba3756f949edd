// The editor's first open of a 50 MB source: each open runs in a fresh
// process, so that no heap kept from an earlier open makes it cheaper, and
// the process's peak RSS is what the open cost. Three shapes of source: 1M
// lines of 48 characters, 7M short lines and 25M empty lines, each against a
// plain read of the same file with a count of its line ends (also in a
// fresh process). Prints the median of the runs and the ratios; the
// processor time beside the wall time shows what a loaded machine added.
// The hand-over is the part of the open after the read, which the program
// does on its GUI thread.
// Usage: bench_editor_open [RUNS]; bench_editor_open --open|--read FILE (one run).
#include "editor/cmedit_doc.h"
#include "editor/document_set.h"

#include "platform/temporary_folder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr size_t kFileBytes = 50u * 1000 * 1000;

struct Shape {
    const char* name;
    std::string line; // with its CR LF
};

std::filesystem::path Generate(const platform::TemporaryFolder& folder, const Shape& shape, int& lines)
{
    const std::filesystem::path path = folder.Path() / (std::string(shape.name) + ".asm");
    std::ofstream out(path, std::ios::binary);
    std::string piece;
    for (int i = 0; i < 1000; ++i)
        piece += shape.line;
    lines = 0;
    for (size_t written = 0; written + piece.size() <= kFileBytes; written += piece.size()) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        lines += 1000;
    }
    return path;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs the read at once, as the default host does, and notes when it ended:
// what follows is the document taking the lines over, which the program
// does on its GUI thread while the read runs on a worker.
class TimedFileWork : public editor::EditorUi {
public:
    bool RunFileWork(std::string_view, uint64_t, const editor::FileWork& work) override
    {
        work([](uint64_t) { return true; });
        ended = std::chrono::steady_clock::now();
        return true;
    }
    std::chrono::steady_clock::time_point ended;
};

// The child's side: one open (or read); its time, the lines and the time
// of the open's hand-over on standard output.
int RunOnce(const std::string& mode, const char* file)
{
    const auto start = std::chrono::steady_clock::now();
    long count = 0;
    double handOver = 0;
    if (mode == "--open") {
        TimedFileWork work;
        editor::DocumentSet set({&work});
        editor::CMEditDoc document(set);
        if (!document.OnOpenDocument(file))
            return 1;
        handOver = Seconds(work.ended);
        count = document.LineCount();
    } else {
        std::FILE* in = std::fopen(file, "rb");
        if (!in)
            return 1;
        std::vector<char> buffer(1 << 16);
        for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;)
            count += std::count(buffer.begin(), buffer.begin() + static_cast<long>(got), '\n');
        std::fclose(in);
    }
    std::printf("%.6f %ld %.6f\n", Seconds(start), count, handOver);
    return 0;
}

struct Measure {
    double seconds = 0;    // of the open, measured inside the child
    double cpuSeconds = 0; // user and system time of the whole child
    long peakKb = 0;       // the child's peak resident set
    long lines = 0;
    double handOverSeconds = 0; // from the read's end to the open's
};

bool RunChild(const char* mode, const std::filesystem::path& file, Measure& measure)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string modeArg = mode;
    std::string fileArg = file.string();
    char* argv[] = {self.data(), modeArg.data(), fileArg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    char text[128] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    measure.peakKb = usage.ru_maxrss;
    measure.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return std::sscanf(text, "%lf %ld %lf", &measure.seconds, &measure.lines, &measure.handOverSeconds) == 3;
}

// The median time and the highest peak of `runs` fresh processes.
bool Median(const char* mode, const std::filesystem::path& file, int runs, Measure& result)
{
    std::vector<Measure> measures(static_cast<size_t>(runs));
    for (Measure& measure : measures)
        if (!RunChild(mode, file, measure))
            return false;
    std::sort(measures.begin(), measures.end(), [](const Measure& a, const Measure& b) { return a.seconds < b.seconds; });
    result = measures[measures.size() / 2];
    for (const Measure& measure : measures)
        result.peakKb = std::max(result.peakKb, measure.peakKb);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && argv[1][0] == '-')
        return RunOnce(argv[1], argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<Shape> shapes{
        {"1M-lines", "L123456:\tMOV R1, #12  ; count xxxxxxxxxxxxxxxxxx\r\n"},
        {"7M-short-lines", "ab,#1\r\n"},
        {"25M-empty-lines", "\r\n"},
    };
    platform::TemporaryFolder folder;
    std::printf("first open of a 50 MB source, each in a fresh process (median of %d)\n", runs);
    for (const Shape& shape : shapes) {
        int lines = 0;
        const std::filesystem::path file = Generate(folder, shape, lines);
        Measure open;
        Measure plain;
        if (!Median("--open", file, runs, open) || !Median("--read", file, runs, plain) || open.lines != lines) {
            std::printf("%s: the open failed\n", shape.name);
            return 1;
        }
        const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
        std::printf("%-16s %9d lines: open %5.0f ms (cpu %5.0f, hand-over %.2f ms), peak RSS %6.1f MB (%.2f x the file); "
                    "plain read %4.0f ms, %4.1f MB; open / read %.1f\n",
                    shape.name, lines, open.seconds * 1000, open.cpuSeconds * 1000, open.handOverSeconds * 1000,
                    open.peakKb / 1024.0, open.peakKb / 1024.0 / megabytes, plain.seconds * 1000,
                    plain.peakKb / 1024.0, open.seconds / plain.seconds);
    }
    return 0;
}
