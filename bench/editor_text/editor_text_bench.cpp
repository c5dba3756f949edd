// The editor's document over a generated source of 50 MB in 1M CR LF lines:
// save against a plain fread of the file with a count of its line ends, and
// "/*" typed on the first of 1M lines (every line below changes state; the
// document re-lexes them as they are read, so the first screen's lines are
// read too) against a letter (one line). The ratios are printed
// at the end. The open is measured by bench_editor_open, in fresh processes.
#include "editor/cmedit_doc.h"
#include "editor/document_set.h"

#include "platform/temporary_folder.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFileLines = 1000000;
constexpr int kRelexLines = 1000000;
constexpr int kShownLines = 60;

// 50-byte lines: 48 characters and CR LF.
std::string GeneratedLine(int i)
{
    std::string line = "L" + std::to_string(i) + ":\tMOV R1, #" + std::to_string(i % 256) + "  ; count the ";
    line.resize(48, 'x');
    return line + "\r\n";
}

const std::filesystem::path& GeneratedFile()
{
    static platform::TemporaryFolder folder;
    static const std::filesystem::path path = [] {
        std::string text;
        text.reserve(static_cast<size_t>(kFileLines) * 50);
        for (int i = 0; i < kFileLines; ++i)
            text += GeneratedLine(i);
        return folder.Write("big.asm", text);
    }();
    return path;
}

void SetBytes(benchmark::State& run)
{
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) * static_cast<int64_t>(std::filesystem::file_size(GeneratedFile())));
}

void BM_PlainReadAndCount(benchmark::State& run)
{
    std::vector<char> buffer(1 << 16);
    for (auto _ : run) {
        std::FILE* file = std::fopen(GeneratedFile().c_str(), "rb");
        long lineEnds = 0;
        for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
            for (size_t i = 0; i < got; ++i)
                lineEnds += buffer[i] == '\n';
        std::fclose(file);
        benchmark::DoNotOptimize(lineEnds);
    }
    SetBytes(run);
}

void BM_SaveDocument(benchmark::State& run)
{
    editor::DocumentSet set;
    editor::CMEditDoc document(set);
    document.OnOpenDocument(GeneratedFile().string());
    const std::string copy = GeneratedFile().string() + ".saved.asm";
    for (auto _ : run) {
        if (!document.OnSaveDocument(copy))
            run.SkipWithError("the copy was not written");
    }
    std::filesystem::remove(copy);
    SetBytes(run);
}

// Only the re-lexing and the reading of the first screen's lines (as the
// view paints them) are timed; the edit and its reversal are not.
void Relex(benchmark::State& run, std::string_view typed)
{
    platform::TemporaryFolder folder;
    std::string text;
    for (int i = 0; i < kRelexLines; ++i)
        text += GeneratedLine(i);
    editor::DocumentSet set;
    editor::CMEditDoc document(set);
    document.OnOpenDocument(folder.Write("relex.asm", text).string());
    const int length = static_cast<int>(typed.size());
    for (auto _ : run) {
        document.InsertText({0, 0}, typed);
        const auto start = std::chrono::steady_clock::now();
        document.RelexFrom(0, 0);
        for (int line = 0; line < kShownLines; ++line)
            benchmark::DoNotOptimize(document.Line(line).flags);
        const auto stop = std::chrono::steady_clock::now();
        run.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        document.RemoveText({0, 0}, length);
        document.RelexFrom(0, 0);
    }
}

void BM_RelexAfterCommentStart(benchmark::State& run) { Relex(run, "/*"); }
void BM_RelexAfterLetter(benchmark::State& run) { Relex(run, "a"); }

BENCHMARK(BM_PlainReadAndCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelexAfterCommentStart)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelexAfterLetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    GeneratedFile(); // made before anything is timed
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.RealTime("BM_PlainReadAndCount");
    if (const double save = reporter.RealTime("BM_SaveDocument"); plain > 0 && save > 0)
        std::printf("BM_SaveDocument: %.0f ms, %.1f times the plain read and line count\n", save, save / plain);
    const double comment = reporter.RealTime("BM_RelexAfterCommentStart");
    const double letter = reporter.RealTime("BM_RelexAfterLetter");
    if (comment > 0 && letter > 0)
        std::printf("RelexFrom after \"/*\" on line 1 of %d lines: %.0f us, %.0f times the relex after a letter\n",
                    kRelexLines, comment, comment / letter);
    benchmark::Shutdown();
    return 0;
}
