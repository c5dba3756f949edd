// The macro layer's state and the character helpers its readers share
// (private to the macro, text-macro and conditional folders).
#pragma once

#include "assembler/asm_state.h"
#include "assembler/input_frame.h"
#include "assembler/macro_layer.h"
#include "assembler/symbol_record.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

enum MacroParamKind : uint8_t {
    kParamPlain = 1,
    kParamRequired = 2, // :REQ
    kParamDefault = 3,  // :=default
    kParamVararg = 4,   // :VARARG, only last
};

struct MacroParameter {
    MacroParamKind kind = kParamPlain;
    std::string name;
    std::string defaultText;
};

// A stored definition; the body ends with the bytes 0 0 and refers to
// parameter k by the bytes 0 k.
struct MacroDefinition {
    std::vector<MacroParameter> params;
    std::string body;
    bool keepsLineNumbers = false; // EXPAND in a numbered frame
    FrameNumbering bodyStart{0, 0};
};

struct LocalLabel {
    SymbolRecord* record = nullptr;
    const InputFrame* frame = nullptr; // the macro or block frame that declared it
};

// A named anonymous label ("@@.name:") of one file.
struct NamedAnonymousLabel {
    std::string name;
    SymbolRecord* defined = nullptr; // the label defined last
    SymbolRecord* forward = nullptr; // collects "@F.name" before the next definition
};

// Anonymous labels belong to one source file.
struct AnonymousLabelState {
    bool defined = false;         // an "@@:" was met in this file
    uint32_t lastAddress = 0;     // of the file's last "@@:"
    SymbolRecord* next = nullptr; // collects the "@F" references waiting for the next "@@:"
    std::vector<NamedAnonymousLabel> named;
};

struct MacroLayerState {
    // A macro symbol's value is its index + 1 here. Purged and replaced
    // definitions stay until the next assembly, since a running expansion
    // still reads their body.
    std::vector<std::unique_ptr<MacroDefinition>> definitions;
    std::vector<LocalLabel> locals; // innermost last
    std::map<const InputFrame*, AnonymousLabelState> anonymous; // per file frame
    AnonymousLabelState outsideFiles;
    bool skipping = false; // the skipper of a false branch runs
    // Texts that stand in for a text macro at a statement's head, read by
    // their frames; kept until the next assembly.
    std::deque<std::string> heldTexts;
    std::vector<ModuleAlignment> moduleAlignments;
    // The label name of "@@.name", "@B.name" or "@F.name" when the old
    // syntax scanned it as part of one word.
    std::string splitLabelName;
};

MacroLayerState& Layer(AsmState& state);
const MacroLayerState* LayerIfAny(const AsmState& state);
MacroDefinition* DefinitionOf(AsmState& state, const SymbolRecord& macro);

// Raw characters of the current frame.
inline int CurrentChar(const AsmState& state) { return state.input.currentChar; }
inline int NextChar(AsmState& state) { return ReadChar(state); }
inline bool IsBlankChar(int c) { return c == ' ' || c == '\t' || c == '\r'; }
inline bool EndsLine(int c) { return c == kEndOfLineChar || c == kEndOfInputChar; }
int SkipBlankChars(AsmState& state);
// The current character begins a name (letters, digits, '@', '_', '#',
// '$', '.', '`'); names go on with letters, digits, '@' and '_'.
bool StartsMacroName(const AsmState& state, int c);
bool ContinuesMacroName(const AsmState& state, int c);
std::string ReadMacroName(AsmState& state);
// The statement ends at the current line end: it is consumed and becomes
// the current token.
void FinishAtLineEnd(AsmState& state);
// Requires only blanks and a comment before the line end (else `errorIndex`
// through `report`), then FinishAtLineEnd.
void RequireLineEnd(AsmState& state, int errorIndex, void (*report)(AsmState&, int));
// A text in '<' '>' (current character '<'): nesting brackets, '!' escapes;
// a line end inside reports `errorIndex` through `report`.
std::string ReadBracketText(AsmState& state, int errorIndex, void (*report)(AsmState&, int));

} // namespace assembler
