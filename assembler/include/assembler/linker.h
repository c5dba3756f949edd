// The link step of a project build: reads every module file of the
// project's LINK list, in order, into one ROM image.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assembler {

struct AsmState;
class ChipSetup;

// Opens, reads and closes one module; a missing module is a fatal stop (A0079).
bool ReadLibraryModule(AsmState& state, const std::filesystem::path& modulePath);

// The link loop: "Link ...", the chip set up from state.link.linkChipName
// through `setup`, every LINK entry's module read while the build goes on,
// then the ROM top set behind the highest word placed, the program top
// behind the highest instruction word placed (A0062 at the first that
// passes CODE SIZE, or A0063 at the first word that passes ROM SIZE) and
// the relocatable address references patched.
void LinkModules(AsmState& state, const std::vector<std::filesystem::path>& linkSources, ChipSetup* setup);

// After the link: the relocatable address references get their values.
void ApplyLinkedAddressReferences(AsmState& state);

} // namespace assembler
