// Symbol lookup with 100,000 labels whose names all fall into four hash
// buckets: the name index against a plain walk of the bucket chain (what a
// lookup costs without the index). The ratio is printed at the end.
#include "assembler/asm_state.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_table.h"
#include "assembler/testing/recording_host.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLabels = 100000;

// A base name followed by pairs that appear twice: the pairs cancel in the
// hash, so every name lands in its base's bucket.
const std::vector<std::string>& CollidingNames()
{
    // The list is built on the first call and kept, so the returned reference stays valid for the
    // whole run.
    static const std::vector<std::string> names = [] {
        const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
        const char* bases[] = {"LB", "LC", "LD", "LE"};
        std::vector<std::string> result;
        // The index is written as four base-63 digits, two in each pair, which keeps the names
        // distinct far beyond kLabels. For i = 65 the digits are 2, 1, 0, 0, so a is "CB", b is
        // "AA", the base is "LC" and the name is "LCCBCBAAAA".
        for (int i = 0; static_cast<int>(result.size()) < kLabels; ++i) {
            const size_t n = alphabet.size();
            const std::string a{alphabet[i % n], alphabet[(i / n) % n]};
            const std::string b{alphabet[(i / (n * n)) % n], alphabet[(i / (n * n * n)) % n]};
            result.push_back(bases[i % 4] + a + a + b + b);
        }
        return result;
    }();
    return names;
}

// Members are initialised in the order of declaration, so state must stay last: its constructor
// takes the three before it.
struct Table {
    Table() : memory(assembler::CreateSimulatorMemory()), state(*memory, errors, host.Host())
    {
        assembler::ResetAsmCore(state);
        for (const std::string& name : CollidingNames())
            assembler::CreateSymbol(state, name)->kind = assembler::kKindCodeLabel;
    }
    std::unique_ptr<assembler::SimulatorMemory> memory;
    assembler::ErrorTable errors;
    assembler::testing::RecordingHost host;
    assembler::AsmState state;
};

Table& SharedTable()
{
    // Created by whichever benchmark runs first, ahead of its timed loop, and then shared by the
    // others. Adding the 100,000 labels therefore costs no measured time.
    static Table table;
    return table;
}

void Record(benchmark::State& run) { run.SetItemsProcessed(run.iterations()); }

void IndexedLookup(benchmark::State& run)
{
    Table& table = SharedTable();
    const std::vector<std::string>& names = CollidingNames();
    size_t i = 0;
    for (auto _ : run) {
        benchmark::DoNotOptimize(assembler::LookupSymbol(table.state, names[i]));
        // 7919 shares no factor with 100,000, so the index visits every name before it repeats
        // one. It goes 0, 7919, and so on up to 95028, then wraps to 2947.
        i = (i + 7919) % names.size();
    }
    Record(run);
}
BENCHMARK(IndexedLookup);

void ChainWalk(benchmark::State& run)
{
    Table& table = SharedTable();
    const assembler::SymbolTable& symbols = table.state.syntax.symbols;
    const std::vector<std::string>& names = CollidingNames();
    size_t i = 0;
    for (auto _ : run) {
        const std::string& name = names[i];
        // Same-bucket names differ only by text, so the walk compares each record until one
        // matches or the chain ends. A quarter of the labels, 25,000, share each base.
        const assembler::SymbolRecord* found = symbols.BucketHead(assembler::HashSymbolName(name));
        while (found && std::strcmp(found->Name(), name.c_str()) != 0)
            found = symbols.NextInBucket(*found);
        benchmark::DoNotOptimize(found);
        i = (i + 7919) % names.size();
    }
    Record(run);
}
// A fixed count keeps the slow walk short; it looks up 2,000 of the names.
BENCHMARK(ChainWalk)->Iterations(2000);

void AbsentName(benchmark::State& run)
{
    Table& table = SharedTable();
    // The generated names have ten characters and this one eight, so it cannot be among them.
    for (auto _ : run)
        benchmark::DoNotOptimize(assembler::LookupSymbol(table.state, "LBzzzzzz"));
    Record(run);
}
BENCHMARK(AbsentName);

} // namespace

int main(int argc, char** argv)
{
    // The library takes its own flags out of the arguments before the run. A main of its own lets
    // the program ask the reporter for times afterwards.
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double indexed = reporter.RealTime("IndexedLookup");
    const double chain = reporter.RealTime("ChainWalk");
    // Both times must be positive, which also rules out a division by zero. Times of 50,000 and
    // 100 print 500.0x.
    if (indexed > 0 && chain > 0)
        std::printf("chain walk / indexed lookup: %.1fx faster with the index\n", chain / indexed);
    benchmark::Shutdown();
    return 0;
}
