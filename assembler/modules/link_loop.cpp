#include "assembler/asm_state.h"
#include "assembler/chip_config.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"
#include "assembler/linker.h"
#include "assembler/message_log.h"
#include "assembler/module_files.h"
#include "assembler/segments.h"
#include "assembler/symbol_definitions.h"
#include "platform/file_status.h"

namespace assembler {

namespace {

// The link's chip is the first module's, at every build (the project's chip
// may have changed since), taken once the file proved whole: a damaged
// module is refused by its name, not as a device nobody asked for.
bool TakeLinkChip(AsmState& state, const std::vector<std::filesystem::path>& linkSources)
{
    LinkState& link = state.link;
    link.linkChipName.clear();
    if (linkSources.empty())
        return true;
    const std::filesystem::path module = ModuleFilePath(linkSources.front());
    const CheckedObjHeader checked = ReadCheckedObjHeader(state, module);
    if (checked.fault != ModuleFileFault::kNone)
        return ReportModuleFault(state, checked.fault, module.string());
    link.linkChipName = checked.header.chipName;
    return true;
}

} // namespace

bool ReadLibraryModule(AsmState& state, const std::filesystem::path& modulePath)
{
    if (!platform::StatusOf(modulePath.native()).regular) {
        ReportFatalNoUnwind(state, File_Null);
        return false;
    }
    LinkState& link = state.link;
    link.modulePath = modulePath.string();
    CloseSegment(state);
    const uint8_t segment = state.code.segmentKind;
    const int savedChar = state.input.currentChar;
    const int savedListing = state.listing.mode;
    state.input.currentChar = ' ';
    state.listing.mode = kListingOff;
    link.readingModule = true;
    const bool read = ReadObjectFile(state, modulePath);
    link.readingModule = false;
    state.listing.mode = savedListing;
    state.input.currentChar = savedChar;
    state.code.MoveTo(segment == kSegmentData ? link.ramTop : link.linkEnd);
    state.listing.address = state.code.programCounter;
    return read;
}

void LinkModules(AsmState& state, const std::vector<std::filesystem::path>& linkSources, ChipSetup* setup)
{
    AsmPrintf(state, "Link ...");
    LinkState& link = state.link;
    if (setup && !TakeLinkChip(state, linkSources)) {
        MarkFatal(state); // no device to link for
        return;
    }
    if (setup && !ConfigureChip(state, link.linkChipName, *setup))
        return;
    link.firstModule = true;
    for (const std::filesystem::path& source : linkSources) {
        if (state.diag.stopBuild)
            break;
        ReadLibraryModule(state, ModuleFilePath(source));
        link.firstModule = false;
    }
    link.firstModule = false;
    // Data words count as data, instruction words as program, as in the
    // assembly of one source holding every module.
    state.code.romTop = link.sizes.RomEnd();
    state.code.programTop = link.sizes.ProgramEnd();
    ApplyLinkedAddressReferences(state);
}

void ApplyLinkedAddressReferences(AsmState& state)
{
    FixupState& fixups = state.syntax.fixups;
    for (const AddressReferenceList& list : state.link.addressReferences) {
        if (list.value == 0xFFFFFFFF || !state.code.assemblyOk)
            continue;
        state.link.patchTime = list.known;
        for (const FixupRecord& item : list.items) {
            fixups.patchValue = list.value;
            fixups.patchClass = kKindCodeLabel;
            PatchReference(state, item);
        }
    }
    state.link.patchTime = kLinkEnd;
    state.link.addressReferences.clear();
}

} // namespace assembler
