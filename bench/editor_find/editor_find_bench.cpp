// Find in Files over a generated tree of 4000 files (40 folders of 100
// files of 200 lines) against `grep -rnF` on the same tree, and Replace All
// of 100k places in one document against `sed` on its file. The ratios are
// printed at the end.
#include "editor/cmedit_doc.h"
#include "editor/cmedit_view.h"
#include "editor/document_set.h"
#include "editor/find_in_files.h"
#include "editor/keyword_hash.h"
#include "editor/view_environment.h"
#include "editor/view_search.h"

#include "platform/temporary_folder.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// These counts fix the number of hits that BM_FindInFiles checks, so a change here needs a change
// there.
constexpr int kFolders = 40;
constexpr int kFilesPerFolder = 100;
constexpr int kLinesPerFile = 200;
constexpr int kReplaceLines = 50000; // two places a line

// Made on first use and kept until the process ends, since the paths from Tree and ReplaceFile
// point into it.
platform::TemporaryFolder& Scratch()
{
    static platform::TemporaryFolder folder;
    return folder;
}

// A tree with 200 hits of "needle", fewer than the pane's limit.
const fs::path& Tree()
{
    static const fs::path root = [] {
        const fs::path root = Scratch().Path() / "tree";
        for (int f = 0; f < kFolders; ++f) {
            const fs::path folder = root / ("dir" + std::to_string(f));
            fs::create_directories(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                std::ofstream out(folder / ("file" + std::to_string(i) + ".asm"), std::ios::binary);
                for (int line = 0; line < kLinesPerFile; ++line) {
                    out << "L" << line << ":\tMOV R1, #" << (line % 256) << "  ; count the bytes\r\n";
                    // f * 100 + i numbers the files from 0 to 3999, and every 20th holds the word
                    // once: files 0, 20, 40, 60 and 80 of each folder, so 5 x 40 = 200 hits.
                    if ((f * kFilesPerFolder + i) % 20 == 0 && line == 100)
                        out << "\tCALL needle\r\n";
                }
            }
        }
        return root;
    }();
    return root;
}

const fs::path& ReplaceFile()
{
    static const fs::path path = [] {
        std::string text;
        for (int i = 0; i < kReplaceLines; ++i)
            text += "\tMOV foo, foo ; " + std::to_string(i) + "\r\n";
        return Scratch().Write("replace.asm", text);
    }();
    return path;
}

struct Counter : editor::FindInFilesOutput {
    int hits = 0;
    void Hit(std::string_view, int, std::string_view) override { ++hits; }
};

void BM_FindInFiles(benchmark::State& run)
{
    editor::FindInFilesRequest request{"needle", "needle", {}, true, Tree().string(), {}, "*.asm"};
    std::atomic<bool> stop{false};
    for (auto _ : run) {
        // A new counter for each run: one kept across runs would stand at 400 after the second and
        // fail the check.
        Counter counter;
        editor::RunFindInFiles(request, stop, counter);
        if (counter.hits != 200)
            run.SkipWithError("unexpected hit count");
    }
}

void BM_GrepRecursive(benchmark::State& run)
{
    // grep exits with 1 when nothing matches, so the test for 0 below also catches an empty
    // result.
    const std::string command = "grep -rnF --include='*.asm' needle '" + Tree().string() + "' > /dev/null";
    for (auto _ : run)
        if (std::system(command.c_str()) != 0)
            run.SkipWithError("grep failed");
}

void BM_ReplaceAll(benchmark::State& run)
{
    editor::DocumentSet set;
    editor::EditorKeywordHash keywords({});
    editor::ViewEnvironment environment(keywords);
    for (auto _ : run) {
        // Each run needs a freshly opened document, because a replaced one holds no "foo" any more
        // and the next ReplaceAll would find nothing. Opening and layout are kept off the clock.
        run.PauseTiming();
        editor::CMEditDoc document(set);
        document.OnOpenDocument(ReplaceFile().string());
        editor::CMEditView view(document, environment);
        view.Layout(800, 600);
        editor::ViewSearch search(view);
        run.ResumeTiming();
        if (!search.ReplaceAll("foo", "barbaz", {true, false, true}))
            run.SkipWithError("nothing replaced");
    }
}

void BM_SedReplace(benchmark::State& run)
{
    const std::string copy = (Scratch().Path() / "sed.asm").string();
    // The g flag is needed for the second foo on each line. The output goes to another file, so
    // replace.asm stays the same for every run and for BM_ReplaceAll.
    const std::string command = "sed 's/foo/barbaz/g' '" + ReplaceFile().string() + "' > '" + copy + "'";
    for (auto _ : run)
        if (std::system(command.c_str()) != 0)
            run.SkipWithError("sed failed");
}

// BENCHMARK registers each function under its own name, which main looks up as a string, and the
// unit matches the fixed "ms" in main's printf.
BENCHMARK(BM_FindInFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepRecursive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SedReplace)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Tree(); // made before anything is timed
    ReplaceFile();
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Nothing is printed unless both times are above 0, which also rules out a division by zero.
    // With 30 ms against 20 ms the line reads 30.0 ms, 1.50 times.
    const auto ratio = [&](const char* ours, const char* theirs, const char* what) {
        const double a = reporter.RealTime(ours);
        const double b = reporter.RealTime(theirs);
        if (a > 0 && b > 0)
            std::printf("%s: %.1f ms, %.2f times %s\n", ours, a, a / b, what);
    };
    ratio("BM_FindInFiles", "BM_GrepRecursive", "grep -rnF on the tree");
    ratio("BM_ReplaceAll", "BM_SedReplace", "sed on the file");
    benchmark::Shutdown();
    return 0;
}
