// The working state of one compilation, shared by the section compilers.
#pragma once

#include "chip_description/chip_description.h"
#include "class_table.h"
#include "name_list.h"
#include "program_builder.h"
#include "sym_reporter.h"
#include "trie_builder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace assembler::sym {

// A note on a class or instruction past the matcher's limits, and its line
// in the .SYM text.
struct LimitNote {
    int line = 0;
    std::string text;
};

struct SymCompilation {
    explicit SymCompilation(SymMessageSink& sink) : report(sink)
    {
        dataClassStarts.fill(-1);
        characterStarts.fill(-1);
    }

    SymReporter report;
    NameList names;
    TrieBuilder trie;
    ProgramBuilder program;
    ClassTable classes;
    std::array<std::int32_t, kDataClassCount> dataClassStarts;
    std::array<std::int32_t, kCharacterStartCount> characterStarts;
    std::vector<SuffixEntry> suffixes;
    std::uint32_t ioRegisterCount = 0;
    std::uint32_t ioBitCount = 0;
    std::uint32_t ioBitOffset = 0;
    size_t lastDecodeLink = 0; // where the next decode entry's offset goes
    std::vector<LimitNote> limitNotes;
    // For each instruction pattern past a limit: its start node and note.
    std::vector<std::pair<std::int32_t, std::int32_t>> refusedStarts;
};

// The sections, in the order they are compiled.
void CompileSuffixSection(SymCompilation& c, const std::vector<std::string>& lines);
void CompileIoListSection(SymCompilation& c, const std::vector<std::string>& lines);
void CompileIoBitSection(SymCompilation& c, const std::vector<std::string>& lines);
void CompileNameSection(SymCompilation& c, const std::vector<std::string>& lines);
void CompileSyntaxSection(SymCompilation& c, const std::vector<std::string>& lines);

} // namespace assembler::sym
