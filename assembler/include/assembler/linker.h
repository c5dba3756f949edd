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

// The link loop: "Link ...", with a `setup` the chip set up from the first
// module's header once that file proved whole (else its refusal names it),
// without one the chip of state.link.linkChipName as it stands; every LINK
// entry's module read while the build goes on (A0062 at the first
// instruction word placed past CODE SIZE, or A0063 at the first word past
// ROM SIZE); then the ROM and program tops set where one source holding
// every module would have them (LinkedSizes) and the relocatable address
// references patched.
void LinkModules(AsmState& state, const std::vector<std::filesystem::path>& linkSources, ChipSetup* setup);

// After the link: the relocatable address references get their values.
void ApplyLinkedAddressReferences(AsmState& state);

} // namespace assembler
