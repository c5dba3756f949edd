// The assembler's source file list as the editor's documents see it: a
// document's index in the last build, and the lines of a built source
// following the editor's edits when it is saved.
#pragma once

#include "build_commands/build_commands.h"

#include "editor/editor_hosts.h"

namespace shell {

class BuildSourceLines : public editor::AssemblerSources {
public:
    BuildSourceLines(assembler::AsmState& state, const BuildFlags& flags) : state_(state), flags_(flags) {}

    int FindSourceFileIndex(std::string_view path) override;
    bool HasBuildInformation() override;
    void RemapSourceLines(int fileIndex, std::span<const uint32_t> lineMap) override;

private:
    assembler::AsmState& state_;
    const BuildFlags& flags_;
};

} // namespace shell
