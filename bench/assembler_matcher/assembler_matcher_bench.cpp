// Instruction statements per second through the matcher: the demo chip's
// forms, and a description whose register names sit in several classes so
// that many alternatives run side by side.
#include "build_paths.h"
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"
#include "assembler/instruction_matcher.h"
#include "assembler/testing/recording_host.h"
#include "assembler/token_scanner.h"
#include "chip_description/sym_compiler.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace assembler;

// Sets the lines of source, the match calls per pass and the items reported, so the three stay
// equal.
constexpr int kStatements = 20000;

// A report raised while CompileSymText runs leaves MatchStatements as an exception, before a
// single statement is timed.
class ThrowingSink : public SymMessageSink {
public:
    void Report(std::string_view text) override { throw std::runtime_error(std::string(text)); }
};

std::string DemoSym()
{
    // Binary mode keeps the line ends as stored. A file that cannot be opened yields an empty
    // string here, with no error of its own.
    std::ifstream in(std::filesystem::path(AMBREL_SOURCE_DIR) / "samples" / "DEMO16.SYM", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Four classes over the same eight registers: every register name has four
// codes, and each operand position offers every class.
std::string OverlappingSym()
{
    std::string sym = "[NAME]\n";
    for (int k = 0; k < 4; ++k)
        sym += "C" + std::to_string(k) + " : R0 ; R1 ; R2 ; R3 ; R4 ; R5 ; R6 ; R7\n";
    sym += "[SYNTAX]\n";
    for (int k = 0; k < 4; ++k) {
        const std::string a = "C" + std::to_string(k);
        for (int j = 0; j < 4; ++j) {
            const std::string b = "C" + std::to_string(j);
            // The base word differs for each pair of classes and is written in decimal: k = 2, j =
            // 3 gives 0x3000 + 0x300 = 0x3300, so "13056". The bracketed form of the same pair
            // starts at 0x8000 and gets 0xA300. Plain pairs end at 0x4300, so they never meet the
            // bracketed ones.
            const std::string base = std::to_string(0x1000 * (1 + k) + 0x100 * j);
            sym += "ALU " + a + " , " + b + "  #: DW " + base + " $1,4 $2,0\n";
            sym += "ALU " + a + " , ( " + b + " )  #: DW " + std::to_string(0x8000 + 0x1000 * k + 0x100 * j)
                + " $1,4 $2,0\n";
        }
        sym += "ALU " + a + " , # CONST(8)  #: DW " + std::to_string(0x4000 * k) + " $1,8 $2,0\n";
    }
    return sym;
}

std::string Source(const std::vector<std::string>& forms)
{
    std::string text;
    // The forms take turns, one statement to a line, so ten forms appear 2,000 times each. The
    // list must not be empty, since its size is the divisor.
    for (int i = 0; i < kStatements; ++i)
        text += "        " + forms[i % forms.size()] + "\r\n";
    return text;
}

void MatchStatements(benchmark::State& run, const std::string& sym, const std::vector<std::string>& forms)
{
    // AsmState is built on the memory, the table and the host, so these are declared first and
    // destroyed after it.
    auto memory = CreateSimulatorMemory();
    ErrorTable table;
    testing::RecordingHost host;
    AsmState state(*memory, table, host.Host());
    ThrowingSink sink;
    if (!LoadChipDescription(state.instructionSet, CompileSymText(sym, sink), host)) {
        run.SkipWithError("the description does not load");
        return;
    }
    const std::string source = Source(forms);
    // The reset and the chip setup are timed too, but occur once per 20,000 statements. The
    // settings follow ResetAsmCore so that the reset cannot undo them, and the source is pushed
    // anew because the previous pass has read it.
    for (auto _ : run) {
        ResetAsmCore(state);
        state.code.codeSize = 0x40000;
        state.code.romSize = 0x1000000;
        state.chip.chipDefined = kFamilyTableId;
        DefaultChipSetup().ApplyChipTables(state);
        state.syntax.scanner.oldSyntax = false;
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(source), 0);
        for (int i = 0; i < kStatements; ++i) {
            // The field kind is set before the scan of each statement's first token, and
            // MatchInstruction goes on from there.
            state.syntax.scanner.fieldKind = kFieldDirectiveAll;
            ScanToken(state);
            MatchInstruction(state);
        }
        // A located message means that some statement failed, so the run is dropped rather than
        // reported as a speed.
        if (!host.located.empty()) {
            run.SkipWithError(host.located.front().text.c_str());
            return;
        }
        benchmark::DoNotOptimize(memory->codeWords[kStatements - 1]);
    }
    // Counts statements, not passes: 50 iterations report 1,000,000 items.
    run.SetItemsProcessed(run.iterations() * kStatements);
    run.counters["max_alternatives"] = static_cast<double>(state.matcher.maxLiveStates);
}

void DemoChip(benchmark::State& run)
{
    MatchStatements(run, DemoSym(),
                    {"MOV R1, R2", "ADD R7, #-1", "LD R1, (R2+)", "ST (R3), R4", "OUT PB, R0", "BSET PB, 7",
                     "SHL R1, 8", "JMP 0x123", "CMP R0, #10", "NOP"});
}
BENCHMARK(DemoChip)->Unit(benchmark::kMillisecond);

void OverlappingPatterns(benchmark::State& run)
{
    // With every register in four classes, "ALU R1, R2" fits 4 x 4 = 16 of the 36 forms, and so
    // does a bracketed operand; the constant fits four.
    MatchStatements(run, OverlappingSym(), {"ALU R1, R2", "ALU R3, (R4)", "ALU R7, #0x5A", "ALU R0, (R0)"});
}
BENCHMARK(OverlappingPatterns)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
