// The macro layer: macro definitions and expansion, REPEAT/FOR/FORC blocks,
// LOCAL labels, text macros, anonymous labels and conditional assembly. Its
// directives are keyword table 1 ("INITCPU"); table 2 ("INITCPU2") is empty.
#pragma once

#include "assembler/keyword_record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

struct AsmState;
struct SymbolRecord;

// Once per AsmState, at start-up: the scanner hooks, the skip mode of a
// false branch and the label scopes of input frames.
void InstallMacroLayer(AsmState& state);
// At the start of every assembly, after ResetAsmCore: drops every macro
// definition, LOCAL label and anonymous-label state of the last one.
void ResetMacroLayer(AsmState& state);

// The heads of tables 1 and 2 (entered in the table index by id at start-up);
// register them with RegisterKeywordTable.
KeywordRecord* MacroLayerKeywordTable();
KeywordRecord* SecondCpuKeywordTable();

// --- What the statement dispatcher calls ---

// A statement that begins with a macro name (token class 20 or 21; `macro`
// is the scanner's current symbol, the current character the one after the
// name). Reads the arguments and enters the expansion; the line end is the
// current token afterwards.
void ExpandMacro(AsmState& state, SymbolRecord& macro);
// The handler of TEXTEQU, CATSTR or SUBSTR (without case) for a statement
// whose name is not known yet; false for any other word.
bool TextDirectiveHandler(std::string_view name, DirectiveHandler& handler);

// --- Text services of other directives ---

// Makes `symbol` a text macro (kind 22) with `text`; never reuses the value
// of a symbol of another kind as a text.
void DefineTextMacro(AsmState& state, SymbolRecord& symbol, std::string_view text);
// Characters up to `delimiter` with `escape` sequences (n r t, octal digits,
// a line end continues); a line end or the input's end inside stops the
// build with `errorIndex`.
std::string ReadQuotedText(AsmState& state, int delimiter, int escape, int errorIndex);
// The rest of the line up to ';' with "%$", "%%" and '%' values expanded
// (ECHO, ERROR).
std::string ReadMessageLine(AsmState& state);
// A constant expression of at least 1 (else A0094 and 1).
uint32_t ReadStartPosition(AsmState& state);
// Skips the rest of the line, passing comments; a block comment may span
// lines. Answers the lines passed; the input's end reports `errorIndex`
// unless it is negative.
int SkipLineRest(AsmState& state, int errorIndex, bool commentsAllowed);
// Unless the current character ends the line, skips the rest of it; then
// reads on to the next line.
void SkipToLineEndChecked(AsmState& state);

// --- What the module writer needs ---

// .ALIGN in an optimized module build: the first word that the link aligns
// (one behind the program counter where the .ALIGN stood), and log2 of the
// alignment.
struct ModuleAlignment {
    uint32_t programCounter = 0;
    uint32_t log2Alignment = 0;
    bool operator==(const ModuleAlignment&) const = default;
};
const std::vector<ModuleAlignment>& ModuleAlignments(const AsmState& state);

// --- What the shell's macro-file services need ---

// Whether the first symbol of that name (without case) is a macro.
bool IsMacro(const AsmState& state, std::string_view name);
// A macro's stored body behind its parameter entries (parameter references
// are the bytes 0 and the parameter's number); nothing for another name.
std::optional<std::string> MacroBodyText(const AsmState& state, std::string_view name);
// Reads a macro file's INCLUDE, MACRO and equate statements (table "LUMACRO",
// id 53) into the macro table; true when the file was read without a stop.
bool LoadMacroFile(AsmState& state, const std::filesystem::path& path);
// The restricted statement of a macro file, and its keyword table.
void MacroFileStatementHook(AsmState& state);
KeywordRecord* MacroFileKeywordTable();

} // namespace assembler
