// The editor's document over a generated source of 50 MB in 1M CR LF lines:
// save against a plain fread of the file with a count of its line ends, and
// "/*" typed on the first of 1M lines (every line below changes state; the
// document re-lexes them as they are read, so the first screen's lines are
// read too) against a letter (one line), and the last screen read after it.
// The ratios are printed at the end. The open is measured by
// bench_editor_open, in fresh processes.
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

struct RelexSource {
    RelexSource() : document(set)
    {
        std::string text;
        for (int i = 0; i < kRelexLines; ++i)
            text += GeneratedLine(i);
        document.OnOpenDocument(folder.Write("relex.asm", text).string());
    }
    void ReadScreen(int first)
    {
        for (int line = first; line < first + kShownLines; ++line)
            benchmark::DoNotOptimize(document.Line(line).flags);
    }
    platform::TemporaryFolder folder;
    editor::DocumentSet set;
    editor::CMEditDoc document;
};

// Only the re-lexing and the reading of the first screen's lines (as the
// view paints them) are timed; the edit and its reversal are not.
void Relex(benchmark::State& run, std::string_view typed)
{
    RelexSource source;
    editor::CMEditDoc& document = source.document;
    const int length = static_cast<int>(typed.size());
    for (auto _ : run) {
        document.InsertText({0, 0}, typed);
        const auto start = std::chrono::steady_clock::now();
        document.RelexFrom(0, 0);
        source.ReadScreen(0);
        const auto stop = std::chrono::steady_clock::now();
        run.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        document.RemoveText({0, 0}, length);
        document.RelexFrom(0, 0);
    }
}

void BM_RelexAfterCommentStart(benchmark::State& run) { Relex(run, "/*"); }
void BM_RelexAfterLetter(benchmark::State& run) { Relex(run, "a"); }

// "/*" typed on line 1 and the first screen read, then, when `closed`, the
// comment taken back and the first screen read again: only the reading of
// the last screen (a jump to the end) is timed. With the comment open every
// line down to the end is lexed for it; closed again, the lines below the
// first screen keep the states they had, and only that screen is lexed.
void LastScreen(benchmark::State& run, bool closed)
{
    RelexSource source;
    editor::CMEditDoc& document = source.document;
    const int last = kRelexLines - kShownLines;
    source.ReadScreen(last);
    for (auto _ : run) {
        document.InsertText({0, 0}, "/*");
        document.RelexFrom(0, 0);
        source.ReadScreen(0);
        if (closed) {
            document.RemoveText({0, 0}, 2);
            document.RelexFrom(0, 0);
            source.ReadScreen(0);
        }
        const auto start = std::chrono::steady_clock::now();
        source.ReadScreen(last);
        const auto stop = std::chrono::steady_clock::now();
        run.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (!closed) {
            document.RemoveText({0, 0}, 2);
            document.RelexFrom(0, 0);
            source.ReadScreen(last);
        }
    }
}

void BM_LastScreenAfterCommentOpened(benchmark::State& run) { LastScreen(run, false); }
void BM_LastScreenAfterCommentOpenedAndClosed(benchmark::State& run) { LastScreen(run, true); }

BENCHMARK(BM_PlainReadAndCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelexAfterCommentStart)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelexAfterLetter)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastScreenAfterCommentOpened)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastScreenAfterCommentOpenedAndClosed)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    const double open = reporter.RealTime("BM_LastScreenAfterCommentOpened");
    const double closed = reporter.RealTime("BM_LastScreenAfterCommentOpenedAndClosed");
    if (open > 0 && closed > 0)
        std::printf("The last screen read after \"/*\" on line 1: %.0f us; after it was taken back: %.0f us\n", open,
                    closed);
    benchmark::Shutdown();
    return 0;
}
