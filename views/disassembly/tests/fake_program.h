// A build as the disassembly listing reads it: code records and words set
// per address, source texts per file (a file without one does not open).
#pragma once

#include "disassembly/disassembly_program.h"

#include <map>
#include <string>
#include <vector>

namespace views::testing {

// The data members are public so that tests can set or change them at any time; each query looks
// them up afresh. Addresses that were never set still answer, with an empty record, the word 0 and
// the text "UnKnow".
class FakeProgram : public DisassemblyProgram {
public:
    struct File {
        std::string path;
        std::optional<std::string> text;
    };

    // One instruction word per address from `address` on, each on the next
    // of `lines` of `file`.
    void Code(std::uint32_t address, int file, std::vector<std::uint32_t> lines)
    {
        for (std::uint32_t line : lines)
            Put(address++, file, line, assembler::kMarkStatementStart);
    }
    // Sets record and word together and replaces what the address held before. A file index must
    // fit into 16 bits.
    void Put(std::uint32_t address, int file, std::uint32_t line, std::uint8_t mark, std::uint16_t word = 0)
    {
        assembler::CodeRecord record;
        record.file = static_cast<std::uint16_t>(file);
        record.line = line;
        record.mark = mark;
        records[address] = record;
        words[address] = word;
        // The size only grows, so addresses may be set in any order: setting just 0x10 gives a
        // size of 17, with the 16 addresses before it empty. A test may raise it further by hand.
        codeSize = std::max(codeSize, address + 1);
    }
    // "line N" texts for lines 1..count.
    static std::string Lines(int count)
    {
        std::string text;
        // Each line ends in CR LF, the last one too.
        for (int line = 1; line <= count; ++line)
            text += "line " + std::to_string(line) + "\r\n";
        return text;
    }

    bool BuildSucceeded() const override { return succeeded; }
    int SourceFileCount() const override { return static_cast<int>(files.size()); }
    // at() throws for an index outside `files`, so a wrong file index shows up as a test failure.
    std::string SourcePath(int file) const override { return files.at(static_cast<size_t>(file)).path; }
    std::optional<std::string> ReadSource(int file) const override { return files.at(static_cast<size_t>(file)).text; }
    std::uint32_t CodeSize() const override { return codeSize; }
    assembler::CodeRecord RecordAt(std::uint32_t address) const override
    {
        // Uses find instead of operator[], which would add an entry and is not possible in a const
        // method.
        const auto found = records.find(address);
        return found == records.end() ? assembler::CodeRecord{} : found->second;
    }
    std::uint16_t CodeWord(std::uint32_t address) const override
    {
        const auto found = words.find(address);
        return found == words.end() ? 0 : found->second;
    }
    std::string Disassemble(std::uint32_t address) const override
    {
        const auto found = texts.find(address);
        return found == texts.end() ? "UnKnow" : found->second;
    }
    std::uint32_t ProgramCounter() const override { return pc; }
    int BreakpointGlyphAt(int file, int line) const override
    {
        const auto found = glyphs.find({file, line});
        // 0 stands for no glyph.
        return found == glyphs.end() ? 0 : found->second;
    }

    bool succeeded = true;
    // The position in this vector is the file index the records use.
    std::vector<File> files;
    std::map<std::uint32_t, assembler::CodeRecord> records;
    std::map<std::uint32_t, std::uint16_t> words;
    std::map<std::uint32_t, std::string> texts;
    // Keyed by file index and source line, with lines counted from 1.
    std::map<std::pair<int, int>, int> glyphs;
    std::uint32_t codeSize = 0;
    std::uint32_t pc = 0;
};

} // namespace views::testing
