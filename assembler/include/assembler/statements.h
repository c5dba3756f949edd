// The statement layer: the per-file loop that assembles one source file
// statement by statement, and the statement handler that hands each
// statement to a directive, the instruction matcher, the macro layer, or
// defines a label or an equate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace assembler {

struct AsmState;
struct SymbolRecord;

// Include nesting is refused at this recovery depth (A0070).
inline constexpr int kMaxFileDepth = 255;
// One build opens at most this many files below its main file (includes,
// the chip's pre-include, macro files): real projects open a few hundred,
// while a few files that include each other twice over would open
// billions, each of which writes nothing that any other limit counts.
inline constexpr uint32_t kMaxIncludedFileOpenings = 4096;
// The unwind code with which a fatal stop leaves an including statement.
inline constexpr int kFatalFileUnwind = 230;
// The statement that turns on the checksum-verification mode.
inline constexpr std::string_view kChecksumTestStatement = "@_TestMode_Checksum_@";

// Assembles one source file at the current include depth. A file that can't
// be read is reported ("Source File %s not found" for the main file, A0079
// inside an include) and the build fails; nothing else happens.
void AssembleFile(AsmState& state, const std::filesystem::path& path);
// Before a file is opened at the current depth: past the nesting depth
// (A0070) or, below the main file, past the build's openings, the build
// stops at the statement that names it.
void CountFileOpening(AsmState& state);
// Runs the per-file loop over the input frame just entered for a file
// (a protected source's decoded text, entered by EnterProtectedSource).
void AssembleEnteredFile(AsmState& state);

// Assembles one statement; leaves the current token at the statement's end.
void HandleStatement(AsmState& state);

// A new name followed by ':' becomes a label at the program counter.
void DefineLabel(AsmState& state, SymbolRecord& symbol);
// A name declared earlier (PUBLIC, forward use) gets its place.
void DefineDeclaredLabel(AsmState& state, SymbolRecord& symbol);
// The name at the head of the statement, the current token after it: a
// definition (label, equate, data) of a name declared EXTERN is A0109.
void RefuseExternDefinition(AsmState& state, const SymbolRecord& symbol);

// The build-progress line moves on in steps of 500 lines.
void ShowProgressLine(AsmState& state, uint32_t line);
// The build-progress dialog shows `path` as the file being assembled.
void ShowProgressFile(AsmState& state, const std::filesystem::path& path);

} // namespace assembler
