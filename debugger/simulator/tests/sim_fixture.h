// What the simulator's tests run the back end over: a program of code
// records in a map, a shell that keeps the run state, and a counter whose
// real time runs ahead.
#pragma once

#include "hosts/program_image.h"
#include "hosts/shell_services.h"
#include "session/debug_run_state.h"
#include "sim_pacing/performance_counter.h"
#include "sim_pacing/sim_pacing.h"
#include "simulator/sim_exec_state.h"

#include <map>
#include <string>

namespace debugger::testing {

struct MapImage : ProgramImage {
    assembler::CodeRecord RecordAt(int32_t address) override
    {
        auto found = records.find(address);
        return found == records.end() ? assembler::CodeRecord{} : found->second;
    }
    assembler::CodeRecord CurrentPosition() override { return current; }
    void SetCurrentPosition(const assembler::CodeRecord& position) override { current = position; }
    int FindSourceFileIndex(std::string_view) override { return 0; }
    int32_t FindLine(int, uint32_t) override { return -1; }
    int32_t FindLabelAddress(std::string_view) override { return -1; }
    std::string ChipName() override { return "TQ40K"; }
    void MirrorDebugView(bool, int32_t) override {}

    void Add(int32_t address, uint32_t line, uint8_t mark = assembler::kMarkStatementStart)
    {
        records[address] = assembler::CodeRecord{line, 0, mark, 0};
    }

    std::map<int32_t, assembler::CodeRecord> records;
    assembler::CodeRecord current;
};

struct RunStateShell : ShellServices {
    void SetRunState(int value) override { state = value; }
    int RunState() override { return state; }
    std::string BuildTargetPath() override { return buildTarget; }
    int state = 0;
    std::string buildTarget;
};

// Real time runs ahead by a millisecond at each reading: exact pacing waits little.
struct StridingCounter : PerformanceCounter {
    int64_t Frequency() override { return 10'000'000; }
    int64_t Now() override { return now += 10'000; }
    int64_t now = 1'000'000'000;
};

// Everything a back end runs over but its hooks; a test adds the back end.
struct SimBackEndParts {
    SimExecState sim;
    DebugRunState run;
    MapImage image;
    RunStateShell shell;
    StridingCounter counter;
    PacingHost pacingHost;
    SimPacing pacing{counter, pacingHost, sim.cycleCount};
};

} // namespace debugger::testing
