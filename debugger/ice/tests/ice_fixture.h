// The ICE operations over the pelcon stand-in, on a program assembled for
// the TQ40K sample chip.
#pragma once

#include "build_paths.h"
#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/build_driver.h"
#include "assembler/code_image.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/symbol_lookup.h"
#include "assembler/testing/recording_host.h"
#include "ice/ice_operations.h"
#include "ice_link_fixture.h"
#include "platform/temporary_folder.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <iterator>

namespace debugger {

inline std::string DemoSource()
{
    std::ifstream in(std::filesystem::path(AMBREL_SOURCE_DIR) / "samples" / "demo" / "demo.asm", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hands each voice over as it stands: its encoding is the audio library's business.
class VoicesAsTheyStand : public assembler::AudioConverter {
public:
    std::optional<assembler::ConvertedResource> Convert(const std::filesystem::path& resource,
                                                        const std::filesystem::path& sourceFolder) override
    {
        const std::filesystem::path copy = sourceFolder / (resource.filename().string() + ".words");
        std::error_code error;
        std::filesystem::copy_file(resource, copy, std::filesystem::copy_options::overwrite_existing, error);
        return error ? std::nullopt : std::optional(assembler::ConvertedResource{copy, 32});
    }
};

// The last build as the ICE operations read it; the current position is in
// the built source.
class AssembledProgram : public IceProgram {
public:
    AssembledProgram() : state_(*memory_, table_, Host()) { assembler::WireAssemblerLayers(state_); }

    // Builds `source` as demo/demo.asm in a folder of its own, beside a copy
    // of the demo's voice (lu/HELLO.WAV); the program folder must hold the
    // sample device.
    bool Build(const std::string& source)
    {
        const std::filesystem::path path = folder_.Write("demo/demo.asm", source);
        std::filesystem::create_directories(folder_ / "lu");
        std::filesystem::copy_file(std::filesystem::path(AMBREL_SOURCE_DIR) / "samples" / "lu" / "HELLO.WAV",
                                   folder_ / "lu" / "HELLO.WAV", std::filesystem::copy_options::overwrite_existing);
        const bool built = assembler::BuildProject(state_, path);
        EXPECT_TRUE(built) << ::testing::PrintToString(host_.LocatedTexts());
        return built;
    }

    std::vector<uint16_t> CodeImage() override
    {
        return {memory_->codeWords, memory_->codeWords + state_.code.programTop};
    }
    int32_t LabelAddress(std::string_view name) override
    {
        const assembler::SymbolRecord* label = assembler::FindSymbolOfKind(state_, name, 64);
        return label ? static_cast<int32_t>(label->value) : -1;
    }
    int32_t StatementOfLine(uint32_t line) override
    {
        const uint32_t limit = std::min(state_.code.romTop, state_.code.codeSize);
        for (uint32_t address = 0; address < limit; ++address) {
            const assembler::CodeRecord& record = memory_->codeRecords[address];
            if (record.line == line && record.file == 0 && record.IsStatementStart())
                return static_cast<int32_t>(address);
        }
        return -1;
    }
    assembler::CodeRecord RecordAt(uint32_t address) override
    {
        return address < assembler::kCodeTableSize ? memory_->codeRecords[address] : assembler::CodeRecord{};
    }
    uint16_t CodeWord(uint32_t address) override { return assembler::ReadCodeWord(state_, address); }
    int32_t FindLine(int file, uint32_t line) override
    {
        const uint32_t limit = std::min(state_.code.romTop, state_.code.codeSize);
        for (uint32_t address = 0; address < limit; ++address)
            if (memory_->codeRecords[address].line == line && memory_->codeRecords[address].file == file)
                return static_cast<int32_t>(address);
        return -1;
    }
    void SetCurrentPosition(const assembler::CodeRecord& position) override { current = position; }
    const LuDebugInfo* LuInfo() override { return luInfo; }
    void LeaveDebugMode() override { ++leaves; }
    void TargetRunStarts() override
    {
        if (onRunStart)
            onRunStart();
    }

    assembler::AsmState& State() { return state_; }
    assembler::SimulatorMemory& Memory() { return *memory_; }

    int leaves = 0;
    assembler::CodeRecord current;
    const LuDebugInfo* luInfo = nullptr;
    std::function<void()> onRunStart;

private:
    assembler::AsmHost Host()
    {
        assembler::AsmHost host = host_.Host();
        host.audio = &voices_;
        return host;
    }

    VoicesAsTheyStand voices_;
    std::unique_ptr<assembler::SimulatorMemory> memory_ = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table_;
    assembler::testing::RecordingHost host_;
    assembler::AsmState state_;
    platform::TemporaryFolder folder_;
};

class IceFixture : public IceLinkFixture {
public:
    explicit IceFixture(const std::string& config = "[Device0]\nTranscript=ice0.log\n") : IceLinkFixture(config) {}

    // Builds the source and starts a session on it as the session start does:
    // detection, then the download.
    bool StartOn(const std::string& source)
    {
        return program.Build(source) && ice.Detect() && ice.DownloadProgram();
    }
    uint32_t RowValue(const std::string& name)
    {
        for (const IceRegister& row : ice.RegisterTable().Rows())
            if (row.GetName() == name)
                return row.GetValue();
        ADD_FAILURE() << "no row " << name;
        return 0;
    }

    AssembledProgram program;
    SimExecState sim;
    IceOperations ice{run, sim, link, program, runWindow};
};

} // namespace debugger
