// The build driver: one build of a source (or of a project's modules),
// bracketed by the build log in the Build pane and the .ERR log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace assembler {

struct AsmState;

inline constexpr std::string_view kErrorExtraLog = "ERROR#XO.LOG";

// One build; the result (the assembly-OK flag) is also left in state.buildResult.
bool BuildProject(AsmState& state, const std::filesystem::path& path);
// One run of the assembly step: assemble (or link), finish, write outputs.
bool LinkProject(AsmState& state, const std::filesystem::path& path);
// A generated source of another host: `setUp` runs after the reset.
bool AssembleSourceFile(AsmState& state, const std::filesystem::path& path,
                        const std::function<void(AsmState&)>& setUp);

void ResetAssembler(AsmState& state);

void BeginBuildLog(AsmState& state);
void EndBuildLog(AsmState& state);

// Every PUBLIC name gets its symbol; unknown names report A0113.
void ResolvePublicNames(AsmState& state);
// The report step's resourceDefined: the resource's start address goes into
// the play operands that name it (in a module build they wait for the link).
void DefineResourceAddress(AsmState& state, size_t index, uint32_t address);

} // namespace assembler
