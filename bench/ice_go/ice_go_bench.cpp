// Go on the ICE stand-in as the debugger runs it: the ICE operations over
// the link load pelcon from a temporary copy of the program folder, download
// five nested countdowns of 15 (about 3.8 million instructions) with a
// breakpoint behind them, and time each Go from a reset to the breakpoint.
// Prints the median instructions a second beside the chip model running the
// same code alone, as a ratio, and the median time from a Break to the end
// of the run it stops, its state read. Usage: bench_ice_go [runs]
#include "build_paths.h"
#include "chip/tq40k_chip.h"
#include "ice/ice_operations.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLevels = 5;

// M0..M4 count down from 15, M0 innermost, then Done: JMP Done.
std::vector<uint16_t> NestedCountdowns(uint32_t* done)
{
    std::vector<uint16_t> words;
    for (int level = kLevels - 1; level >= 0; --level)
        words.insert(words.end(), {uint16_t(0x330 | level), 0x00F}); // MOV Mn,#15
    for (int level = 0; level < kLevels; ++level) {
        const auto at = static_cast<uint16_t>(words.size());
        const auto next = static_cast<uint16_t>(at + 7);
        const auto again = static_cast<uint16_t>(level == 0 ? at : 2 * (kLevels - level));
        words.insert(words.end(), {uint16_t(0x380 | level), 0x055, uint16_t(0x390 | level), // MOV A,Mn; DECA; MOV Mn,A
                                   0x200, next,                                            // CAJE #0,next
                                   0x000, again});                                         // JMP back
    }
    *done = static_cast<uint32_t>(words.size());
    words.insert(words.end(), {0x000, static_cast<uint16_t>(*done)});
    return words;
}

// The same code on the chip model alone: the instructions to `done` and their rate.
double ModelRate(const std::vector<uint16_t>& words, uint32_t done, uint64_t* instructions)
{
    tq40k::Tq40kChip chip;
    for (size_t i = 0; i < words.size(); ++i)
        chip.WriteCode(uint32_t(i), words[i]);
    const Clock::time_point start = Clock::now();
    uint64_t count = 0;
    for (; chip.Pc() != done; ++count)
        chip.Step();
    *instructions = count;
    return double(count) / std::chrono::duration<double>(Clock::now() - start).count();
}

class BenchProgram : public debugger::IceProgram {
public:
    explicit BenchProgram(std::vector<uint16_t> words) : words_(std::move(words)) {}
    std::vector<uint16_t> CodeImage() override { return words_; }
    int32_t LabelAddress(std::string_view) override { return -1; }
    int32_t StatementOfLine(uint32_t) override { return 0; }
    assembler::CodeRecord RecordAt(uint32_t) override { return {}; }
    uint16_t CodeWord(uint32_t address) override { return address < words_.size() ? words_[address] : 0; }
    void LeaveDebugMode() override {}

private:
    std::vector<uint16_t> words_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "bench_ice_go: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The stand-in from a copy of the program folder, its device lock in a folder of its own.
    platform::TemporaryFolder folder;
    fs::create_directories(folder / "program" / "DLL");
    fs::copy_file(fs::path(AMBREL_PROGRAM_DIR) / "DLL" / "pelcon.so", folder / "program" / "DLL" / "pelcon.so");
    platform::SetProgramFolder(folder / "program");
    ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    ::unsetenv("PELCON_SIM_CONFIG");

    uint32_t done = 0;
    const std::vector<uint16_t> words = NestedCountdowns(&done);
    uint64_t instructions = 0;
    std::vector<double> modelRates;
    for (int i = 0; i < runs; ++i)
        modelRates.push_back(ModelRate(words, done, &instructions));

    debugger::DebugRunState run;
    debugger::SimExecState sim;
    debugger::IceRunWindow window;
    debugger::IceLink link(run, window);
    BenchProgram program(words);
    debugger::IceOperations ice(run, sim, link, program, window);
    if (!ice.Detect() || !ice.DownloadProgram() || !ice.SetBreakpoint(done, true))
        return Fail("the ICE stand-in did not take the program");

    std::vector<double> goRates;
    for (int i = 0; i < runs; ++i) {
        if (!ice.Connect()) // a reset: the count and the countdowns start again
            return Fail("the reset failed");
        const Clock::time_point start = Clock::now();
        ice.Go();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (sim.pc != int32_t(done) || sim.cycleCount != instructions)
            return Fail("Go did not stop at the breakpoint after the known count");
        goRates.push_back(double(instructions) / seconds);
    }

    // Break: a run that never stops by itself, stopped a while after it began.
    std::vector<double> breakMs;
    if (!ice.ClearAllBreakpoints())
        return Fail("the breakpoint stayed");
    for (int i = 0; i < runs; ++i) {
        if (!ice.Connect())
            return Fail("the reset failed");
        run.stopFlag = 0;
        Clock::time_point broken;
        std::thread breaker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            broken = Clock::now();
            debugger::SetStopFlag(run);
        });
        const bool ran = ice.Run(true);
        const Clock::time_point ended = Clock::now();
        breaker.join();
        if (!ran || !ice.State().haltedByUser)
            return Fail("Break did not halt the run");
        breakMs.push_back(std::chrono::duration<double, std::milli>(ended - broken).count());
    }
    run.stopFlag = 0;

    const double go = Median(goRates);
    const double model = Median(modelRates);
    std::printf("Go to the breakpoint, %llu instructions: median %.0f instructions a second of %d runs\n",
                static_cast<unsigned long long>(instructions), go, runs);
    std::printf("the chip model alone, the same code:  median %.0f instructions a second\n", model);
    std::printf("Go runs at %.3f of the model's speed\n", go / model);
    std::printf("Break to the end of the run: median %.1f ms, longest %.1f ms\n", Median(breakMs),
                *std::max_element(breakMs.begin(), breakMs.end()));
    return 0;
}
