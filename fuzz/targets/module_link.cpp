// Module files: the input as OBJ/FUZZ.LIB, the first module of a project
// whose link is built as the program builds it: the chip set up from the
// module's header, the modules read, the references resolved and the image
// written. Behind the bytes "#--- OBJ/FUZZ2.LIB ---#" the input holds a
// second module, linked behind the first, so that the names, play references
// and ORG stretches of one module meet the other's. The link runs in the
// mode (absolute or optimized) that the first module says it was written in.
// HELLO.WAV, the voice of the sample program, lies beside them. A module
// that ends with an end section gets the checksum of its bytes there, as the
// writer would give it, so that a change reaches the sections behind the
// check; one that does not meets the check.
#include "assembler_build.h"
#include "fuzz_workspace.h"

#include "assembler/linker.h"
#include "assembler/module_files.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Sealed(std::string_view module)
{
    constexpr size_t kEndBytes = 12;
    std::string bytes(module);
    if (bytes.size() < kEndBytes || bytes.compare(bytes.size() - kEndBytes, 4, std::string("\0\0\0\x19", 4)) != 0)
        return bytes;
    const uint32_t checksum = assembler::ModuleChecksum(std::string_view(bytes).substr(0, bytes.size() - kEndBytes));
    std::memcpy(bytes.data() + bytes.size() - kEndBytes + 4, &checksum, sizeof checksum);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const auto [first, second] = fuzz::SplitAtMarker(fuzz::AsText(data, size), "#--- OBJ/FUZZ2.LIB ---#");
    workspace.StartInput("OBJ/FUZZ.LIB", Sealed(first));
    workspace.KeepFile("HELLO.WAV", "voice");
    std::vector<std::filesystem::path> sources = {workspace.WorkFolder() / "FUZZ.ASM"};
    if (second) {
        workspace.AddFile("OBJ/FUZZ2.LIB", Sealed(*second));
        sources.push_back(workspace.WorkFolder() / "FUZZ2.ASM");
    }

    fuzz::AssemblerBuild& build = fuzz::AssemblerBuild::Get();
    assembler::AsmState& state = build.State();
    state.build.steps.link = [&sources](assembler::AsmState& s, const std::filesystem::path&) {
        assembler::LinkModules(s, sources, s.statements.chipSetup);
    };
    // The mode word stands behind the format version.
    uint32_t mode = 0;
    if (first.size() >= 8)
        std::memcpy(&mode, first.data() + 4, sizeof mode);
    state.link.optimization = mode;
    state.link.linkMode = true;
    state.link.projectFolder = workspace.WorkFolder();
    build.Run(workspace.WorkFolder() / "FUZZ.PRJ");
    return 0;
}
