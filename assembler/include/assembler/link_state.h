// What a project build keeps between its module files: the build modes,
// the counters the link loop carries from module to module and the lists
// that module files pass on.
#pragma once

#include "assembler/code_record.h"
#include "assembler/linked_sizes.h"
#include "assembler/procedures.h"
#include "assembler/reference_list.h"

#include <cstdint>
#include <filesystem>
#include <memory>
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

// When, in the order of the joined source, a link step stands: the module
// (numbered from 1 in LINK order) and the ordinal in it (how many words the
// module's statements had placed). A reference's value known at a time
// patches the words of its statement that no other had replaced by then.
inline uint64_t LinkTime(uint32_t module, uint32_t ordinal) { return uint64_t{module} << 32 | ordinal; }
inline constexpr uint64_t kLinkEnd = ~uint64_t{0}; // after every statement: the voices' addresses

// An address-reference list whose value is known once its module is placed.
struct AddressReferenceList {
    uint32_t value = 0xFFFFFFFF; // all ones: no value yet
    std::vector<FixupRecord> items; // placed, with the position of the statement that refers
    uint64_t known = kLinkEnd;      // when the value's label stood
};

// The order in which a module's build placed its words, which the module
// file keeps for the link to place them as the joined source does: stretches
// of words placed one behind another, each new one where the program counter
// jumped or ORG or .ALIGN stood; the words the build placed over its own; the
// ordinal at each name's definition.
inline constexpr uint32_t kStretchAfterLocationChange = 1; // ORG or .ALIGN began it
struct EmissionStretch {
    uint32_t start = 0;  // the address of its first word
    uint32_t length = 0;
    uint32_t flags = 0;
};
// A word the build placed over one of its own: the one replaced, and the
// ordinal of the word that replaced it.
struct ReplacedModuleWord {
    uint32_t address = 0;
    uint32_t ordinal = 0;
    CodeRecord record;
    uint16_t word = 0;
    uint16_t pageWord = 0;
};
struct EmissionOrder {
    std::vector<EmissionStretch> stretches;
    std::vector<ReplacedModuleWord> replaced;
    std::unordered_map<uint32_t, uint32_t> definitions; // by the symbol's pool offset
    uint32_t next = 0;            // the address that goes on with the last stretch
    bool locationChanged = false; // ORG or .ALIGN since the last word
};

// A word the link saw replaced, as its statement left it, and when.
struct LinkedReplacement {
    uint16_t word = 0;
    uint16_t pageWord = 0;
    uint64_t replacedAt = 0;
    uint32_t ordinal = 0; // of the word replaced (LinkState::wordOrdinals)
};

// An external procedure as the first module that declares it gives it.
struct ProcedureDeclaration {
    std::string name;
    std::vector<FormalParameter> parameters;
    uint32_t declaration = 0; // packed position
    uint32_t firstCall = 0;   // packed position of the project's first call statement, 0 before one
    bool operator==(const ProcedureDeclaration&) const = default;
};

// The counters of a module's start (absolute mode) and end (either mode,
// counted from the module's own start when it is relocatable).
struct ModuleCounters {
    uint32_t programCounter = 0;
    uint32_t romTop = 0;
    uint32_t programTop = 0;
    uint32_t linkEnd = 0;
    uint32_t ramTop = 0;
    bool operator==(const ModuleCounters&) const = default;
};

struct LinkState {
    bool moduleBuild = false;   // the assembly writes a module file
    bool firstModule = false;   // the first LINK entry of the project build
    uint32_t optimization = 0;  // 0 absolute modules, else relocatable
    bool linkMode = false;      // the assembly step links instead of assembling
    bool readingModule = false; // a module file is being read
    // An absolute project build goes on behind a module whose build failed,
    // as one source goes on behind an error: the modules behind it count
    // their words without placing them, and are not written.
    bool behindFailedModule = false;
    uint32_t linkEnd = 0;       // where the module just read ends: the next one's place
    ModuleCounters endBefore;   // the end counters of the module just read
    LinkedSizes sizes;          // of the words placed so far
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
    EmissionOrder emission; // of the module being built
    uint32_t moduleNumber = 0; // of the module being read, from 1
    // The words the link replaced, oldest first, by image address.
    std::unordered_map<uint32_t, std::vector<LinkedReplacement>> replacements;
    // By image address below the code table's end: the ordinal of the word
    // the link placed there last, in the order of the joined source's words
    // (a module's own ordinals behind those of the modules before it). Kept
    // from link to link and never cleared: only the addresses where this
    // link placed a word are read.
    std::unique_ptr<uint32_t[]> wordOrdinals;
    // An address's slot of wordOrdinals, which the first use makes.
    uint32_t& WordOrdinal(uint32_t address)
    {
        if (!wordOrdinals)
            wordOrdinals = std::make_unique_for_overwrite<uint32_t[]>(kCodeTableSize);
        return wordOrdinals[address];
    }
    uint32_t wordsPlaced = 0; // by the modules read so far
    uint64_t patchTime = kLinkEnd; // when the value being patched became known

    // A module of an optimized build: assembled from 0, placed and patched
    // by the link.
    bool RelocatableModule() const { return moduleBuild && optimization != 0; }
    // A later module of an absolute project build: assembled where the
    // module before it ended.
    bool ContinuesPreviousModule() const { return moduleBuild && optimization == 0 && !firstModule; }
};

} // namespace assembler
