// What the statement layer keeps for the whole run: the statement handler
// slot, the structured-statement order state, the progress line, and the
// statements that other layers serve.
#pragma once

#include "assembler/keyword_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace assembler {

struct AsmState;
struct SymbolRecord;
class ChipSetup;

using StatementHandler = void (*)(AsmState& state);

// Structured-statement order states (set by the structured statements).
enum StatementOrder : int {
    kOrderNone = 0,
    kOrderAfterElseIfJump = 1, // ".ELSEIF cc jmp label"
    kOrderAfterElseIfCommand = 2, // ".ELSEIF cc asm_cmd" or ".ELSEIF xx THEN cc"
    kOrderAfterSwitch = 3,
};

// Statements of the instruction matcher, the macro layer and the
// procedures, installed once at start-up. A hook left unset makes
// such a statement a syntax error, which is what a build without that layer
// should say.
struct StatementHooks {
    std::function<void(AsmState&)> instruction;       // token class 19
    std::function<void(AsmState&)> operatorStatement; // an operator or punctuation at the head
    std::function<void(AsmState&)> typedStatement;    // a structure member or typed operand
    std::function<void(AsmState&)> expandMacro;    // token classes 20, 21
    std::function<void(AsmState&)> macroLayerName; // token class 23
    std::function<void(AsmState&, SymbolRecord&)> procedure; // token classes 47, 48
    // The handler of a text-macro keyword (TEXTEQU, CATSTR, ...), or none.
    std::function<DirectiveHandler(std::string_view word)> textMacroKeyword;
    // "name MACRO" (expandForm false) and "name EXPAND" (true).
    std::function<void(AsmState&, SymbolRecord&, bool expandForm)> defineMacro;
    // A structure type at the head of a statement in the data segment.
    std::function<void(AsmState&, SymbolRecord&)> structureVariable;
    // The end of a source file: pending local-label references are reported.
    std::function<void(AsmState&)> endOfFile;
};

struct StatementState {
    StatementHandler handler = nullptr; // the reset installs HandleStatement
    int orderState = kOrderNone;
    uint32_t progressLine = 0;
    std::filesystem::path progressFile; // the file the build-progress dialog shows
    StatementHooks hooks;
    ChipSetup* chipSetup = nullptr;     // none: the instruction matcher's set-up
    // Where relative names of INCLUDE resolve: the folder of the file being
    // assembled (the process's current directory is never changed).
    std::filesystem::path currentFolder;
};

} // namespace assembler
