// One assembler state over a fresh arena, with a recording host.
#pragma once

#include "assembler/asm_state.h"
#include "assembler/testing/recording_host.h"

#include <gtest/gtest.h>

#include <string>

namespace assembler {

class AsmFixture : public ::testing::Test {
protected:
    AsmFixture() : state(*memory, table, host.Host()) { ResetAsmCore(state); }

    // A source file of the build, entered as the innermost frame.
    uint16_t EnterSource(const std::string& path, std::string text)
    {
        const auto index = static_cast<uint16_t>(state.sourceFiles.Add(path));
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(text), index);
        return index;
    }

    std::unique_ptr<SimulatorMemory> memory = CreateSimulatorMemory();
    ErrorTable table;
    testing::RecordingHost host;
    AsmState state;
};

} // namespace assembler
