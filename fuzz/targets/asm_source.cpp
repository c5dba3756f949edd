// Assembler source: one build of the input as FUZZ.ASM, for whichever sample
// chip its CHIP line names (TQ40K12S, DEMO16A) from the program folder copy,
// with the listing and the error log made and the outputs written. PLAY
// resources are merged as their bytes stand; HELLO.WAV lies beside it.
#include "fuzz_workspace.h"

#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"

namespace {

// A resource that is a readable file goes into the image as it stands.
class MergeAsItStands : public assembler::AudioConverter {
public:
    std::optional<assembler::ConvertedResource> Convert(const std::filesystem::path& resource,
                                                        const std::filesystem::path& sourceFolder) override
    {
        std::error_code error;
        const std::filesystem::path file = platform::ResolveUserPath(resource.string(), sourceFolder);
        const std::filesystem::path words = sourceFolder / "resource.words";
        if (!std::filesystem::is_regular_file(file, error) ||
            !std::filesystem::copy_file(file, words, std::filesystem::copy_options::overwrite_existing, error))
            return std::nullopt;
        return assembler::ConvertedResource{words, 32};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path source = workspace.StartInput("FUZZ.ASM", fuzz::AsText(data, size));
    // The voice that the sample program plays.
    workspace.AddFile("HELLO.WAV", "voice");

    assembler::testing::RecordingHost recording;
    recording.errorLogWanted = true;
    recording.listingWanted = true;
    MergeAsItStands converter;
    assembler::AsmHost host = recording.Host();
    host.audio = &converter;
    assembler::ErrorTable errors;
    // The program keeps one arena for its whole run, and every build starts
    // by clearing what it uses.
    static const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state(*memory, errors, host);
    assembler::WireAssemblerLayers(state);
    state.build.fileOnCommandLine = true;
    assembler::BuildProject(state, source);
    for (const auto& message : recording.located)
        fuzz::Said() << message.line << ": " << message.text << '\n';
    return 0;
}
