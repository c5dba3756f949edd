// What the build driver keeps: the pass mode, the build's flags, the PUBLIC
// and EXTERN lists, the pending warnings and the outputs asked for.
#pragma once

#include "assembler/build_report.h"
#include "assembler/rom_outputs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assembler {

struct AsmState;
struct SymbolRecord;

// The steps of a build that other layers own (segments, procedures, macro
// layer, module files, linker); installed once at start-up, unset ones do
// nothing.
struct BuildLayerSteps {
    std::function<void(AsmState&)> reset;          // after the core reset
    std::function<void(AsmState&)> closeProcedures;
    std::function<void(AsmState&)> closeSegment;
    std::function<void(AsmState&)> releaseBuildTables;
    std::function<void(AsmState&, const std::filesystem::path&)> link; // link mode
    std::function<void(AsmState&, const std::filesystem::path&)> writeModule; // module builds
};

struct PublicName {
    std::string name;
    uint32_t position = 0;          // packed position of the PUBLIC statement
    SymbolRecord* symbol = nullptr; // what the resolution found
};

// How EXTERN declared a name that another module defines.
enum class ExternForm : uint8_t {
    Label,     // Extern name: a code label
    Variable,  // Extern TYPE name: a data variable
    Procedure, // Extern PROC name (TYPE, ...): a routine called by its label
};

struct ExternName {
    uint32_t symbol = 0; // pool offset of the name's symbol
    ExternForm form = ExternForm::Label;
    uint8_t typeCode = 0; // a variable's basic type (the codes of TypeCodeName)
};

struct BuildState {
    uint32_t passMode = 0;
    int passBudget = 2;
    bool quiet = false;              // a project build brackets the log itself
    bool writeOutputs = true;
    bool fileOnCommandLine = false;  // the summary counts only warnings then
    bool startedByBuildCommand = false;
    bool errorsOrWarnings = false;
    bool outputsBlocked = false;     // the user stopped the build; the shell clears it before a build
    // No listing, whatever the host asks: a project's listing is that of
    // one module, not of the others its build assembles or of the link.
    bool listingHeld = false;
    OutputRequest outputRequest;
    std::vector<std::string> pendingWarnings;
    std::vector<PublicName> publicNames;
    std::vector<ExternName> externNames;
    std::string reassemblyName;
    std::filesystem::path logStreamPath; // the .LOG directive's file
    ReportFile report;                   // the .RPT until it is complete
    // Defines a merged resource's symbol; set by whoever owns resource symbols.
    ResourceDefined resourceDefined;
    BuildLayerSteps steps;
    // Runs once a module's assembly has read its files, before its module
    // file is written: a test's seam, empty in the program.
    std::function<void(const std::filesystem::path& source)> moduleAssembled;
};

} // namespace assembler
