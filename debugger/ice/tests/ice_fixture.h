// The ICE operations over the pelcon stand-in, on a program assembled for
// the TQ40K sample chip.
#pragma once

#include "testsupport/test_folders.h"
#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "ice/ice_operations.h"
#include "ice_target/asm_ice_program.h"
#include "ice_link_fixture.h"
#include "platform/temporary_folder.h"
#include "program_image/asm_program_image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace debugger {

inline std::string DemoSource()
{
    std::ifstream in(std::filesystem::path(testsupport::kSourceDir) / "samples" / "demo" / "demo.asm", std::ios::binary);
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

// A build of the sample chip over the assembler's state, and the program
// image the debugger reads of it.
class AssembledSource {
public:
    AssembledSource() : state_(*memory_, table_, Host()) { assembler::WireAssemblerLayers(state_); }

    // Builds `source` as demo/demo.asm in a folder of its own, beside a copy
    // of the demo's voice (lu/HELLO.WAV); the program folder must hold the
    // sample device.
    bool Build(const std::string& source)
    {
        const std::filesystem::path path = folder_.Write("demo/demo.asm", source);
        path_ = path;
        std::filesystem::create_directories(folder_ / "lu");
        std::filesystem::copy_file(std::filesystem::path(testsupport::kSourceDir) / "samples" / "lu" / "HELLO.WAV",
                                   folder_ / "lu" / "HELLO.WAV", std::filesystem::copy_options::overwrite_existing);
        const bool built = assembler::BuildProject(state_, path);
        EXPECT_TRUE(built) << ::testing::PrintToString(host_.LocatedTexts());
        return built;
    }
    assembler::AsmState& State() { return state_; }
    AsmProgramImage& Image() { return image_; }
    const std::filesystem::path& SourcePath() const { return path_; }
    // Where Build writes the source, before it does.
    std::filesystem::path PathToBuild() const { return folder_ / "demo" / "demo.asm"; }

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
    AsmProgramImage image_{state_};
    platform::TemporaryFolder folder_;
    std::filesystem::path path_;
};

// The last build as the ICE operations read it; leaving debug mode is counted.
class AssembledProgram : public AssembledSource, public AsmIceProgram {
public:
    AssembledProgram() : AsmIceProgram(State(), Image(), [this] { ++leaves; }) {}

    int leaves = 0;
};

// The value of the register row named `name`; a missing row fails the test.
inline uint32_t RegisterRowValue(IceRegisterTable& table, const std::string& name)
{
    for (const IceRegister& row : table.Rows())
        if (row.GetName() == name)
            return row.GetValue();
    ADD_FAILURE() << "no row " << name;
    return 0;
}

class IceFixture : public IceLinkFixture {
public:
    explicit IceFixture(const std::string& config = "[Device0]\nTranscript=ice0.log\n") : IceLinkFixture(config) {}

    // Builds the source and starts a session on it as the session start does:
    // the session stands, then detection and the download.
    bool StartOn(const std::string& source)
    {
        run.sessionActive = 1;
        return program.Build(source) && ice.Detect() && ice.DownloadProgram();
    }
    uint32_t RowValue(const std::string& name)
    {
        return RegisterRowValue(ice.RegisterTable(), name);
    }

    AssembledProgram program;
    SimExecState sim;
    IceOperations ice{run, sim, link, program, runWindow};
};

} // namespace debugger
