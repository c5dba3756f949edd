// One build as the program runs it, for the targets of the assembler: its
// layers wired, the error log and the listing made, PLAY resources merged as
// their bytes stand, and one arena for the whole run (the program keeps one
// too, and every build starts by clearing what it uses).
#pragma once

#include "fuzz_workspace.h"

#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <memory>

namespace fuzz {

// A resource that is a readable file goes into the image as it stands.
class MergeAsItStands : public assembler::AudioConverter {
public:
    std::optional<assembler::ConvertedResource> Convert(const std::filesystem::path& resource,
                                                        const std::filesystem::path& sourceFolder) override
    {
        const std::filesystem::path file = platform::ResolveUserPath(resource.string(), sourceFolder);
        if (!platform::CanReadRegularFile(file))
            return std::nullopt;
        const std::filesystem::path words = sourceFolder / "resource.words";
        CopyFileBytes(file, words);
        return assembler::ConvertedResource{words, 32};
    }
};

class AssemblerBuild {
public:
    AssemblerBuild() : state_(Memory(), errors_, Host())
    {
        assembler::WireAssemblerLayers(state_);
        state_.build.fileOnCommandLine = true;
    }

    assembler::AsmState& State() { return state_; }

    // The build, then what it said (see Said()).
    void Run(const std::filesystem::path& path)
    {
        assembler::BuildProject(state_, path);
        for (const auto& message : recording_.located)
            Said() << message.line << ": " << message.text << '\n';
    }

private:
    static assembler::SimulatorMemory& Memory()
    {
        static const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
        return *memory;
    }

    assembler::AsmHost Host()
    {
        recording_.errorLogWanted = true;
        recording_.listingWanted = true;
        assembler::AsmHost host = recording_.Host();
        host.audio = &converter_;
        return host;
    }

    assembler::testing::RecordingHost recording_;
    MergeAsItStands converter_;
    assembler::ErrorTable errors_;
    assembler::AsmState state_;
};

} // namespace fuzz
