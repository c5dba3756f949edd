// What a project build keeps between its module files: the build modes,
// the counters the link loop carries from module to module and the lists
// that module files pass on.
#pragma once

#include "assembler/procedures.h"
#include "assembler/reference_list.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace assembler {

// A record passed on from module to module: {address, value}.
struct ModuleValuePair {
    uint32_t address = 0;
    uint32_t value = 0;
    bool operator==(const ModuleValuePair&) const = default;
};

// An address-reference list whose value is known once its module is placed.
struct AddressReferenceList {
    uint32_t value = 0xFFFFFFFF; // all ones: no value yet
    std::vector<FixupRecord> items; // placed, with the position of the statement that refers
};

// The first word a link placed past a limit: an instruction word past CODE
// SIZE or any word past ROM SIZE, with the error it gives (A0062, A0063).
struct LinkedWordPastLimit {
    int errorIndex = 0;
    uint32_t address = 0;
};

// An external procedure as the first module that declares it gives it.
struct ProcedureDeclaration {
    std::string name;
    std::vector<FormalParameter> parameters;
    uint32_t declaration = 0; // packed position
    uint32_t firstCall = 0;   // packed position of the project's first call statement, 0 before one
    bool operator==(const ProcedureDeclaration&) const = default;
};

struct LinkState {
    bool moduleBuild = false;   // the assembly writes a module file
    bool firstModule = false;   // the first LINK entry of the project build
    uint32_t optimization = 0;  // 0 absolute modules, else relocatable
    bool linkMode = false;      // the assembly step links instead of assembling
    bool readingModule = false; // a module file is being read
    uint32_t linkEnd = 0;       // where the module just read ends: the next one's place
    uint32_t romEnd = 0;        // just behind the highest word placed
    uint32_t programEnd = 0;    // just behind the highest instruction word placed
    std::optional<LinkedWordPastLimit> wordPastLimit;
    uint32_t ramTop = 0;        // highest data address in use
    uint32_t loadBase = 0;      // of the module being read
    std::vector<uint8_t> scopeTable; // a meaning byte per scope number of the build
    std::filesystem::path projectFolder;
    std::filesystem::path moduleSourceFolder;
    std::string modulePath;     // the module being read, for messages
    std::string linkChipName;
    std::vector<ModuleValuePair> carriedLists[2]; // sections 17 and 21
    std::vector<AddressReferenceList> addressReferences; // relocatable links
    std::vector<ProcedureDeclaration> procedureDeclarations; // in the order the modules declare them
    std::unordered_map<std::string, size_t> procedureDeclarationIndex; // by the name upper-cased

    // A module of an optimized build: assembled from 0, placed and patched
    // by the link.
    bool RelocatableModule() const { return moduleBuild && optimization != 0; }
    // A later module of an absolute project build: assembled where the
    // module before it ended.
    bool ContinuesPreviousModule() const { return moduleBuild && optimization == 0 && !firstModule; }
};

} // namespace assembler
