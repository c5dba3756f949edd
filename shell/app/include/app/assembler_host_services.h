// The services the companion libraries' callbacks ask of the assembler:
// their notes and errors go through the assembler's message log.
#pragma once

#include "binder/host_assembler_services.h"

namespace assembler {
struct AsmState;
}

namespace shell {

class AssemblerHostServices : public HostAssemblerServices {
public:
    explicit AssemblerHostServices(assembler::AsmState& state) : state_(state) {}

    void PostNote(std::string_view text) override;
    void PostError(std::string_view text) override;
    bool IsMacro(std::string_view name) override;
    std::optional<std::string> MacroBodyText(std::string_view name) override;
    // Reads into the assembler's macro table, where lubrik's [MACRO_FILES] land.
    int LoadMacroFile(const std::filesystem::path& path) override;

private:
    assembler::AsmState& state_;
};

} // namespace shell
