// Builds as the program runs them, for the targets of the assembler: its
// layers wired, the error log and the listing made, PLAY resources merged as
// their bytes stand, and one assembler state with its arena for the whole
// process (the program keeps one session too, and every build starts by
// resetting what it uses).
#pragma once

#include "fuzz_workspace.h"

#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/build_driver.h"
#include "assembler/chip_config.h"
#include "assembler/host_interfaces.h"
#include "assembler/instruction_matcher.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <map>
#include <memory>
#include <string>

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

// The chip set-up of the program, with each CPU type's instruction set
// loaded once a process: the chip files of the program folder copy never
// change, and compiling a .SYM is a target of its own (sym_compile).
class ChipSetupLoadingOnce : public assembler::ChipSetup {
public:
    bool LoadInstructionSet(assembler::AsmState& state, std::string_view cpuType) override
    {
        auto found = loaded_.find(cpuType);
        if (found == loaded_.end()) {
            // A failure is not kept: its messages come again at each CHIP.
            if (!assembler::DefaultChipSetup().LoadInstructionSet(state, cpuType))
                return false;
            found = loaded_.emplace(std::string(cpuType), state.instructionSet).first;
        }
        state.instructionSet = found->second;
        return true;
    }

    void ApplyChipTables(assembler::AsmState& state) override { assembler::DefaultChipSetup().ApplyChipTables(state); }

private:
    std::map<std::string, assembler::InstructionSet, std::less<>> loaded_;
};

// The program around the assembler as an unattended build meets it: the
// error log and the listing made, no overwrite check, message boxes given
// their first answer, and each message said (see Said()) as it comes.
// Nothing is kept from one build to the next.
class SaidHost : public assembler::AsmMessageSink,
                 public assembler::AsmBuildProgress,
                 public assembler::NullDebuggerHooks,
                 public assembler::AsmSettings,
                 public assembler::AsmMessageBox {
public:
    void PostLocated(std::string_view, uint32_t line, std::string_view text, assembler::MessageKind) override
    {
        Said() << line << ": " << text << '\n';
    }
    void PostNumbered(std::string_view text) override { Said() << text << '\n'; }
    void PostPlain(std::string_view text) override { Said() << text << '\n'; }
    bool StopRequested() override { return false; }
    bool OverwriteCheckEnabled() override { return false; }
    bool ErrorLogWanted() override { return true; }
    bool ListingWanted() override { return true; }
    int Show(std::string_view, unsigned) override { return 1; }
};

class AssemblerBuild {
public:
    // The process's one assembler.
    static AssemblerBuild& Get()
    {
        static AssemblerBuild build;
        return build;
    }

    assembler::AsmState& State() { return state_; }

    // The build, saying what it says (see Said()).
    void Run(const std::filesystem::path& path) { assembler::BuildProject(state_, path); }

private:
    AssemblerBuild() : memory_(assembler::CreateSimulatorMemory()), state_(*memory_, errors_, Host())
    {
        assembler::WireAssemblerLayers(state_);
        state_.statements.chipSetup = &chipSetup_;
        state_.build.fileOnCommandLine = true;
    }

    assembler::AsmHost Host()
    {
        return assembler::AsmHost{&host_, &host_, &host_, &host_, &host_, &converter_};
    }

    SaidHost host_;
    MergeAsItStands converter_;
    ChipSetupLoadingOnce chipSetup_;
    assembler::ErrorTable errors_;
    std::unique_ptr<assembler::SimulatorMemory> memory_;
    assembler::AsmState state_;
};

} // namespace fuzz
