// The demo chip of samples/ and small descriptions compiled for a test.
#pragma once

#include "testsupport/test_folders.h"
#include "assembler/instruction_set.h"
#include "chip_description/sym_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assembler::testing {

// A message fails the test but doesn't stop it, so compiling goes on and the tables are still
// returned.
class NoMessagesSink : public SymMessageSink {
public:
    void Report(std::string_view text) override { ADD_FAILURE() << "unexpected message: " << text; }
};

// Copies each text, in order of arrival, so the notes don't depend on the caller's buffer.
class NotingSink : public SymMessageSink {
public:
    void Report(std::string_view text) override { notes.emplace_back(text); }
    std::vector<std::string> notes;
};

// A file that can't be opened gives an empty string, which SampleChip relies on to notice a
// missing sample.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ChipDescription CompileForTest(std::string_view symText)
{
    NoMessagesSink sink;
    return CompileSymText(symText, sink);
}

// A description that the compiler has notes on: they come in `notes`.
inline ChipDescription CompileNoting(std::string_view symText, std::vector<std::string>& notes)
{
    NotingSink sink;
    ChipDescription tables = CompileSymText(symText, sink);
    // Replaces what the caller's vector held before.
    notes = sink.notes;
    return tables;
}

inline ChipDescription SampleChip(const std::string& symFile)
{
    std::string sym = ReadBytes(std::filesystem::path(testsupport::kSourceDir) / "samples" / symFile);
    // Not fatal: with the sample missing, the empty text is still compiled.
    EXPECT_FALSE(sym.empty()) << "samples/" << symFile << " not found";
    return CompileForTest(sym);
}

// Compiles anew on each call, so a test may change its copy freely.
inline ChipDescription DemoChip() { return SampleChip("DEMO16.SYM"); }

inline InstructionSet Installed(ChipDescription tables)
{
    InstructionSet set;
    // If the tables are refused, the test fails and the set comes back not loaded.
    EXPECT_TRUE(set.Install(std::move(tables)));
    return set;
}

} // namespace assembler::testing
