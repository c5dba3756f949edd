// The stack of input frames through which the assembler reads all text:
// source files, protected sources (already decoded), text macro values,
// macro expansions and the bodies of REPEAT, FOR and FORC blocks.
#pragma once

#include "assembler/code_record.h"
#include "platform/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

enum FrameType : uint8_t {
    kFrameSource = 0,
    kFrameProtected = 1,
    kFrameText = 2,
    kFrameMacro = 4,         // statement form
    kFrameMacroFunction = 5, // function form
    kFrameRepeat = 6,
    kFrameFor = 7,
    kFrameForc = 8,
};

inline constexpr int kEndOfLineChar = 10;
inline constexpr int kEndOfInputChar = -1;

// Budget of the input stack, in the bytes the frames, their texts and the
// open conditional entries take; running out reports A0072.
inline constexpr size_t kInputStackBytes = 16352;
inline constexpr size_t kFrameRecordBytes = 36;
inline constexpr size_t kFrameBaseMarkerBytes = 4;
inline constexpr size_t kFileFrameDataBytes = 16;
inline constexpr size_t kConditionalEntryBytes = 8;

// What macro and block bodies may deliver in one expansion, from the
// statement of a file that begins it until its last body frame ends (then
// the budget is whole again, so a file may call a macro any number of
// times): each pass of a block pays for its body again, in lines (an empty
// body pays one) and in bytes, and an error that ends a statement inside a
// body pays as many lines as unwinding it costs time. No real expansion
// comes near either budget; a runaway one ends with A0072 at the statement
// that began it.
inline constexpr uint64_t kExpandedLineBudget = 5'000'000;
inline constexpr uint64_t kExpandedByteBudget = uint64_t{16} << 20;
inline constexpr uint64_t kErrorInBodyLines = 100;

// Where the next line starts and which line the position shows. The
// position moves to a new line only once its first character has been
// consumed, so a statement ended by its line end still reports its own line.
struct LineTracking {
    uint32_t lineCounter = 0;  // line of the characters being read
    uint16_t file = 0;
    bool ownNumbering = false; // lines read count up (else they count as the starting line)
    bool atLineStart = true;
    bool pending = false;      // a new line began: move the position at the next read
    uint32_t pendingLine = 0;
    int column = 0;
};

// A line numbering of a frame's own (the macro layer gives expansions one).
struct FrameNumbering {
    uint32_t line;
    uint16_t file;
};

struct InputFrame {
    FrameType type = kFrameSource;
    std::string owned;      // block body held by the frame
    platform::LargeFileBytes file; // file contents held by the frame
    std::string_view text;  // what is read
    size_t pos = 0;
    std::vector<std::string> args; // macro arguments (1-based references) or FOR items
    size_t item = 0;        // FOR item or FORC character
    uint32_t remaining = 0; // REPEAT passes left
    std::string_view substitution; // argument text being delivered
    size_t substitutionPos = 0;
    bool atEnd = false;     // a file stays at its end
    FrameNumbering numbering{0, 0};
    bool hasNumbering = false;
    // The enclosing frame's state, restored at the end of this one.
    LineTracking saved;
    CodeRecord savedPosition;
    int savedChar = 0;
    bool tookBackChar = false; // the saved character left the listing line at the push
    size_t conditionalBase = 0;
    size_t stackBytes = 0;
    uint32_t bodyLines = 0; // what one pass of a macro or block body pays
    CodeRecord origin;      // the statement that entered the frame
};

struct AsmState;

struct InputState {
    int currentChar = kEndOfInputChar;
    std::vector<std::unique_ptr<InputFrame>> frames; // innermost last
    std::vector<uint64_t> conditionals; // entries of open conditional blocks
    size_t stackBytes = 0;
    LineTracking line;
    std::vector<int> inserted; // delivered before anything else
    size_t insertedPos = 0;
    // The rest of the current line of the innermost frame, as far as its
    // bytes read as themselves (up to a line end, a byte that reads as
    // another, an argument reference or the end of a text): handed out as
    // it stands while no character is inserted, no frame is entered and
    // nothing is listed. The read position it was taken from (`lineFrom`:
    // the frame's, or that of the argument being substituted) already
    // stands behind it.
    const char* lineAt = nullptr;
    const char* lineEnd = nullptr;
    size_t* lineFrom = nullptr;
    uint32_t contextWord = 0; // saved with error positions
    uint64_t expandedLines = 0; // paid from kExpandedLineBudget
    uint64_t expandedBytes = 0; // paid from kExpandedByteBudget
    uint32_t includedFileOpenings = 0; // files opened below the main file (kMaxIncludedFileOpenings)
    // The macro layer closes the LOCAL and anonymous labels of a frame at
    // each pass end of a block (`passOnly`) and at the frame's end.
    std::function<void(AsmState&, const InputFrame&, bool passOnly)> labelScopeEnd;

    InputFrame* Innermost() const { return frames.empty() ? nullptr : frames.back().get(); }
};

// ReadChar (asm_state.h) past the line window: the frames themselves.
int ReadCharPastWindow(AsmState& state);
// The scanner then sees a blank, `c`, and the character that was current.
void InsertCharBeforeCurrent(AsmState& state, int c);

// Enters a source file (kFrameSource) or a decoded protected source
// (kFrameProtected); its lines count from 1 in file `fileIndex`.
void PushFileFrame(AsmState& state, FrameType type, platform::LargeFileBytes contents, uint16_t fileIndex);
// Leaves the innermost file frame again.
void PopFileFrame(AsmState& state);
// Substitutes a text macro's value for its name, `nameLength` characters
// just read (taken back out of the listing line).
void PushTextFrame(AsmState& state, size_t nameLength, std::string_view text);
// A macro expansion: `body` (kept alive by the macro table) reads byte 0
// then k as argument k, and 0 0 as its end.
void PushMacroFrame(AsmState& state, std::string_view body, std::vector<std::string> args,
                    bool functionForm, const FrameNumbering* numbering = nullptr);
// Blocks; a count of 0, an empty list or an empty text push nothing. A
// block that has read its body already names the statement that began it
// in `origin` (else the current position is taken). A block repeats past
// the build's code or ROM size too: the size summary counts every word.
void PushRepeatFrame(AsmState& state, std::string body, uint32_t count,
                     const FrameNumbering* numbering = nullptr, const CodeRecord* origin = nullptr);
void PushForFrame(AsmState& state, std::string body, std::vector<std::string> items,
                  const FrameNumbering* numbering = nullptr, const CodeRecord* origin = nullptr);
void PushForcFrame(AsmState& state, std::string body, std::string text,
                   const FrameNumbering* numbering = nullptr, const CodeRecord* origin = nullptr);
// Closes the innermost frame and restores the enclosing one.
void EndFrame(AsmState& state);
// Pays kErrorInBodyLines when the statement being ended was read from a macro
// or block body; the body's next pass finds the budget spent.
void PayForErrorInBody(AsmState& state);

// Conditional entries of the innermost frame (the conditional layer's words).
void PushConditionalEntry(AsmState& state, uint64_t entry);
// The innermost entry, removed; 0 when the innermost frame has none.
uint64_t PopConditionalEntry(AsmState& state);
// Pops every entry above the innermost frame's base; reports A0168 once when
// any was open, unless the assembly was stopped (the stop left them open).
void CloseNesting(AsmState& state);

// Empties the stack and all of its texts.
void ResetInputState(AsmState& state);

} // namespace assembler
