// The macro layer over a macro-heavy source: nested REPEAT and FOR blocks
// whose bodies call a macro with text substitution, about 100,000 expanded
// lines. The same expansion is given to nasm (when it is installed) and the
// rates and their ratio are printed at the end.
#include "assembler/asm_state.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/keyword_record.h"
#include "assembler/macro_layer.h"
#include "assembler/testing/recording_host.h"
#include "assembler/token_scanner.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kOuterPasses = 3334; // × 10 items × 3 lines ≈ 100,000 lines

// Per item: the macro call, its body line and one more line.
const std::string& AmbrelSource()
{
    // For x = 3 the macro call yields "W 35 + 7", as a&b joins the two arguments and COUNT stands
    // for 7; the line after it yields "W 3 * 2". Each item thus makes two words.
    static const std::string source = "COUNT TEXTEQU <7>\r\n"
                                      "ITEM MACRO a, b\r\n"
                                      "  W a&b + COUNT\r\n"
                                      "ENDM\r\n"
                                      "REPEAT " + std::to_string(kOuterPasses) + "\r\n"
                                      "  FOR x, <1, 2, 3, 4, 5, 6, 7, 8, 9, 10>\r\n"
                                      "    ITEM x, 5\r\n"
                                      "    W x * 2\r\n"
                                      "  ENDM\r\n"
                                      "ENDM\r\n";
    return source;
}

const std::string& NasmSource()
{
    // The inner block counts x from 1 to 10 with %assign in place of the FOR list, and x goes back
    // to 0 in each outer pass. %1%2 joins the arguments as a&b does.
    static const std::string source = "%define COUNT 7\n"
                                      "%macro ITEM 2\n"
                                      "  dw %1%2 + COUNT\n"
                                      "%endmacro\n"
                                      "%rep " + std::to_string(kOuterPasses) + "\n"
                                      "%assign x 0\n"
                                      "%rep 10\n"
                                      "%assign x x+1\n"
                                      "    ITEM x, 5\n"
                                      "    dw x * 2\n"
                                      "%endrep\n"
                                      "%endrep\n";
    return source;
}

// A global because the directive handler's fixed signature has no room for a counter.
// BM_MacroLayer zeroes it for each pass and checks it afterwards.
long gWords = 0;

// "W expression": one word.
void WordDirective(assembler::AsmState& state, assembler::SymbolRecord*)
{
    // The value is kept from being optimized away; no word is stored, only counted.
    benchmark::DoNotOptimize(assembler::EvalExpression(state).value);
    ++gWords;
}

// Adds W to the macro layer's own keywords, with Head and End framing the entry.
assembler::KeywordRecord gBenchKeywords[] = {
    assembler::KeywordRecord::Head(61, "BENCH"),
    assembler::KeywordRecord::Entry(assembler::kKeywordDirective, "W", 1, WordDirective),
    assembler::KeywordRecord::End(),
};

// The statements this source holds: directives and macro calls.
void RunStatement(assembler::AsmState& state)
{
    using namespace assembler;
    // Set before the scan, so that the first token of the line is looked up as a directive.
    state.syntax.scanner.fieldKind = kFieldDirectiveAll;
    ScanToken(state);
    // An empty line is done at once. At the end of the input, stopBuild ends both loops in
    // BM_MacroLayer.
    if (state.token.IsEndOfLine()) {
        if (state.token.value == kEndOfInput)
            state.diag.stopBuild = true;
        return;
    }
    ScannerState& scanner = state.syntax.scanner;
    if (state.token.tokenClass == kKindMacro) {
        ExpandMacro(state, *scanner.currentSymbol);
        return;
    }
    if (state.token.tokenClass == kKeywordDirective) {
        // A directive at the start of a line has no label, so the handler gets null.
        scanner.currentKeyword->handler(state, nullptr);
        return;
    }
    // What remains is a line such as "COUNT TEXTEQU <7>" or "ITEM MACRO a, b". The symbol is saved
    // first, because NextToken moves the scanner on to the keyword.
    SymbolRecord* label = scanner.currentSymbol;
    NextToken(state);
    // A line without a symbol, or without a keyword that may follow one, is a syntax error; the
    // throw ends the statement.
    if (!label || state.token.tokenClass != kKeywordAfterLabel)
        ThrowAsmError(state, Syntax_Error);
    scanner.currentKeyword->handler(state, label);
}

void BM_MacroLayer(benchmark::State& run)
{
    auto memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table;
    assembler::testing::RecordingHost host;
    assembler::AsmState state(*memory, table, host.Host());
    // Installed once for the state; the loop only resets the layer.
    assembler::InstallMacroLayer(state);
    for (auto _ : run) {
        assembler::ResetAsmCore(state);
        assembler::ResetMacroLayer(state);
        state.syntax.scanner.oldSyntax = false;
        // Both keyword tables are registered after the resets and before the first token is
        // scanned.
        assembler::RegisterKeywordTable(state, assembler::MacroLayerKeywordTable());
        assembler::RegisterKeywordTable(state, gBenchKeywords);
        assembler::PushFileFrame(state, assembler::kFrameSource, platform::LargeFileBytes(AmbrelSource()), 0);
        gWords = 0;
        state.diag.recoveryDepth = 0;
        // An error leaves the inner loop through the recovery point, and the outer loop then goes
        // on with the statements that follow, until stopBuild is set.
        while (!state.diag.stopBuild)
            assembler::RunAtRecoveryPoint(state, [&] {
                while (!state.diag.stopBuild)
                    RunStatement(state);
            });
        // Two words for each of 10 items make 20 per outer pass, 66,680 in all. Together with the
        // check for messages, this keeps a wrong expansion from counting as a result.
        if (!host.located.empty() || gWords != 20L * kOuterPasses)
            run.SkipWithError("the source did not assemble as expected");
    }
    // Three lines for each of 10 items give 30 per outer pass, or 100,020 lines per iteration.
    // BM_Nasm uses the same figure, so the rates compare directly.
    run.counters["lines/s"] = benchmark::Counter(30.0 * kOuterPasses * double(run.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// The same lines through nasm, one process per iteration (a fixed command line).
void BM_Nasm(benchmark::State& run)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ambrel_macro_bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path input = folder / "macros.asm";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before nasm reads it.
    std::ofstream(input, std::ios::binary) << NasmSource();
    const std::string command = "nasm -f bin -o '" + (folder / "macros.bin").string() + "' '" + input.string()
                                + "' 2>/dev/null";
    // Tried once before timing, so a missing nasm is reported as such and not as a failed run.
    if (std::system("nasm -v >/dev/null 2>&1") != 0) {
        run.SkipWithError("nasm is not installed");
        return;
    }
    // The time includes starting the shell and nasm, while BM_MacroLayer runs inside this process.
    for (auto _ : run)
        if (std::system(command.c_str()) != 0)
            run.SkipWithError("nasm failed");
    run.counters["lines/s"] = benchmark::Counter(30.0 * kOuterPasses * double(run.iterations()),
                                                 benchmark::Counter::kIsRate);
}

BENCHMARK(BM_MacroLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time: the work is done in the child process.
BENCHMARK(BM_Nasm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Counter("BM_MacroLayer", "lines/s");
    const double nasm = reporter.Counter("BM_Nasm", "lines/s");
    // The macro layer's rate is printed even when nasm gave none; the ratio needs both. Above 1
    // the macro layer is faster: 3 million lines/s against 2 million prints 1.50.
    if (ours > 0)
        std::printf("macro layer: %.0f expanded lines/s\n", ours);
    if (ours > 0 && nasm > 0)
        std::printf("nasm: %.0f expanded lines/s; macro layer / nasm = %.2f\n", nasm, ours / nasm);
    benchmark::Shutdown();
    return 0;
}
