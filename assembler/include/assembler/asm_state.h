// The assembler's state: one object that the program owns for the whole run.
// The shell and the debugger read it between builds; every operation of the
// assembler takes it.
#pragma once

#include "assembler/asm_token.h"
#include "assembler/build_state.h"
#include "assembler/block_engine.h"
#include "assembler/chip_config.h"
#include "assembler/code_record.h"
#include "assembler/error_log_file.h"
#include "assembler/error_table.h"
#include "assembler/field_kinds.h"
#include "assembler/host_interfaces.h"
#include "assembler/input_frame.h"
#include "assembler/instruction_set.h"
#include "assembler/match_states.h"
#include "assembler/link_state.h"
#include "assembler/memory_arena.h"
#include "assembler/procedures.h"
#include "assembler/rom_outputs.h"
#include "assembler/segment_state.h"
#include "assembler/source_file_list.h"
#include "assembler/statement_state.h"
#include "assembler/syntax_state.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace assembler {

struct MacroLayerState; // the macro layer's own state (assembler/macros)

inline constexpr uint8_t kProgramSegment = 4;
inline constexpr int kMessageCap = 250;
inline constexpr int kNoCatch = NULL_CATCH;

// Words placed one after another by statements that give them one record.
struct WordStretch {
    uint32_t start = 0;
    uint32_t end = 0;
    CodeRecord record;
    bool operator==(const WordStretch&) const = default;
};

inline constexpr uint32_t kNotWrittenOver = 0xFFFFFFFF; // no word's ordinal

struct CodeImageState {
    uint32_t programCounter = 0;
    // Words take ordinals in the order they are placed (the order a module
    // file keeps for the link), which tell one placement of a statement from
    // another at the same address: the word at the program counter takes
    // programCounter + ordinalBase. Only a move of the program counter
    // (MoveTo) changes the base, so placing a word costs nothing more.
    uint32_t ordinalBase = 0;
    uint32_t programTop = 0; // one past the highest instruction word
    uint32_t romTop = 0;     // one past the highest word of any kind
    uint32_t codeSize = 0;
    uint32_t romSize = 0;
    uint32_t dataFloor = 0;  // lowest address for data beyond CODE SIZE
    std::string chipName;
    bool assemblyOk = true;
    bool sizeExceeded = false;
    bool overwriteReported = false;
    bool overwriteCheck = false;
    bool overwriteAsWarning = false; // Code_OverWrite=Warning
    bool instructionWord = true;
    // A module's build keeps the order of its words for the link
    // (LinkState::emission), which checks the words it places over its own.
    bool keepsEmissionOrder = false;
    uint16_t pendingPageWord = kNoPageWord;
    uint16_t currentWord = 0;
    uint8_t segmentKind = kProgramSegment;
    CodeRecord spareRecord;  // what GetCodeRecord answers beyond the table
    // One past the highest code record written since ClearCodeImage last
    // ran, kept from build to build: the next clear reaches that far. A word
    // notes its record only past CODE SIZE; ResetAsmCore notes CODE SIZE.
    uint32_t recordsEnd = 0;
    void NoteRecordsBelow(uint32_t end)
    {
        if (recordsEnd < end)
            recordsEnd = end;
    }
    // The ordinal a word placed at `address` now takes.
    uint32_t OrdinalAt(uint32_t address) const { return address + ordinalBase; }
    // The program counter moved without placing words: the next word placed
    // takes the next ordinal all the same.
    void MoveTo(uint32_t address)
    {
        ordinalBase += programCounter - address;
        programCounter = address;
    }
    // By code address in the table: the ordinal of the word placed over an
    // earlier one this build, kNotWrittenOver where none was (empty until
    // one is).
    std::vector<uint32_t> writtenOver;
    // A module's words that keep no code record (a DC word at or past CODE
    // SIZE, any word past the code table), in the order placed, each with
    // the record its statement would give it: the module file gives the
    // link these words, and no other word around them.
    std::vector<WordStretch> unrecordedWords;
    // Runs for words of any other segment than the program segment.
    std::function<void()> segmentCheck;
};

struct MessageLogState {
    int messageCount = 0; // errors and warnings posted to the Build pane
    int warningCount = 0;
    int errorCount = 0;
    bool suppressionPosted = false;
    bool lastBuildHadMessages = false;
    std::unique_ptr<ErrorLogFile> errorLog;
};

struct DiagnosticState {
    CodeRecord savedPosition;
    uint32_t savedContext = 0;
    int caughtIndex = kNoCatch;
    CodeRecord catchPosition;
    bool errorInStatement = false;
    bool stopFile = false;
    bool stopBuild = false;
    int recoveryDepth = -1; // -1 outside an assembly
    std::function<void()> postAssembly;
    std::string linkingModule;
    // Ending a statement skips input the way the current context reads it:
    // one token inside an expression wrapper, the macro layer's own way in
    // its skip mode, else up to the line end.
    bool inExpressionWrapper = false;
    bool macroSkipMode = false;
    std::function<void()> skipOneToken;
    std::function<void()> skipMacroLine;
};

enum ListingMode : int { kListingOff = 0, kListingSuspended = 1, kListingOn = 2, kListingResume = 3 };
enum ConditionalListing : int { kNoListIf = 1, kListIf = 2 };
enum MacroListing : int { kNoListMacro = 4, kListMacro = 5, kListMacroAll = 6 };

struct ListingState {
    bool wanted = false;       // the build makes a .LST
    bool opened = false;
    int mode = kListingOff;
    int conditionalMode = kNoListIf;
    int macroMode = kListMacro;
    uint32_t recordCount = 0;
    uint32_t address = 0;      // shown for the next listed word
    bool overflowReported = false;
    bool lineIsConditional = false; // a conditional directive or a skipped line
    uint32_t lineFirstRecord = 0;
    uint32_t lineStartAddress = 0;
    std::string partialLine;            // characters of the line being read
    std::deque<std::string> finishedLines; // read, not yet captured
    std::string temporaryLines;         // the .LS0 lines, LF-terminated
};

struct AsmState {
    AsmState(SimulatorMemory& memory, const ErrorTable& errors, AsmHost host)
        : memory(memory), errors(errors), host(host), syntax(memory) {}
    AsmState(const AsmState&) = delete;
    AsmState& operator=(const AsmState&) = delete;

    SimulatorMemory& memory;
    const ErrorTable& errors;
    AsmHost host;

    SourceFileList sourceFiles;
    AsmToken token;
    CodeRecord currentPosition; // the line being assembled; the emitter sets its mark
    CodeImageState code;
    MessageLogState log;
    DiagnosticState diag;
    InputState input;
    ListingState listing;
    std::filesystem::path outputBase; // the project or source path outputs are named from
    std::filesystem::path lastBuiltPath;
    uint32_t buildResult = 0;
    ChipConfig chip;                 // the device; reset every assembly
    ChecksumVerification checksum;   // kept across the two verification runs
    SyntaxState syntax; // scanner, symbols, fixups, evaluator
    FieldKindState fields; // saved patch value, address bias, deferred play addresses
    InstructionSet instructionSet; // the chip's, once CHIP has loaded it
    MatcherState matcher;          // the instruction matcher's alternatives and operand readers
    std::shared_ptr<MacroLayerState> macroLayer; // set by InstallMacroLayer
    LinkState link;        // module builds and the link step
    SegmentState segments; // saved counters, range lists, simulation clock
    BlockEngineState blocks; // structured blocks and the engine node pool
    ProcedureState procedures;
    StatementState statements; // handler slot, order state, hooks of other layers
    BuildState build;          // pass mode, build flags, PUBLIC list
};

// The reset at the start of every assembly, for the state of this layer.
void ResetAsmCore(AsmState& state);

// The next character (also left in state.input.currentChar): -1 at the end
// of input, 10 at a line end (CR LF, LF and a lone CR all read as one).
// Most characters come from the line window, in one step at the caller.
inline int ReadChar(AsmState& state)
{
    InputState& in = state.input;
    if (in.lineAt != in.lineEnd) [[likely]] {
        ++in.line.column;
        return in.currentChar = static_cast<unsigned char>(*in.lineAt++);
    }
    return ReadCharPastWindow(state);
}

} // namespace assembler
