/*
 * Turns the operands of DW, DC and DS into emitted words or reserved space. DW and DC share one
 * list reader and differ in the emitter they pass and in the word marks DC sets around it. The
 * reader uses tokens for expressions and separators but raw input characters inside and just
 * behind strings, so current token and current character must agree at each change-over. DS emits
 * nothing: it moves the program counter through SetLocation, which checks the segment's limit, and
 * in .DATA it chains its label.
 */
#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"
#include "assembler/segments.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "assembler/token_scanner.h"

#include <algorithm>

namespace assembler {

namespace {

inline constexpr uint32_t kDataFieldKind = 26; // 16-bit data field

bool IsBlankChar(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// A backslash continues the statement on the next line.
void ContinueOnNextLine(AsmState& state)
{
    // Text after the backslash is dropped. The line end is read past here, or the scanner would
    // see it and end the statement.
    SkipToLineEnd(state);
    if (state.input.currentChar == kEndOfLineChar)
        ReadChar(state);
}

// Packs bytes into elements, first byte lowest, and emits each full one.
class ElementPacker {
public:
    // elementBytes must lie between 1 and 4, since an element is gathered in 32 bits.
    ElementPacker(AsmState& state, WordEmitter emit, unsigned elementBytes)
        : state_(state), emit_(emit), bytes_(elementBytes)
    {}
    void Put(uint8_t byte)
    {
        // With two-byte elements A (0x41) goes in at shift 0 and B (0x42) at shift 8, giving
        // 0x4241.
        element_ |= static_cast<uint32_t>(byte) << (8 * filled_);
        if (++filled_ == bytes_)
            Flush();
    }
    // A partly filled element goes out with its high bytes zero.
    void Flush()
    {
        // Without this test a string that exactly fills its last element would be followed by an
        // extra zero word.
        if (filled_ == 0)
            return;
        EmitElement(state_, emit_, bytes_, element_);
        element_ = 0;
        filled_ = 0;
    }
    static void EmitElement(AsmState& state, WordEmitter emit, unsigned bytes, uint32_t value)
    {
        // Words go out low half first: the four bytes of 0x12345678 become 0x5678, then 0x1234.
        for (unsigned at = 0; at < bytes; at += 2)
            emit(state, static_cast<uint16_t>(value >> (8 * at)));
    }

private:
    AsmState& state_;
    WordEmitter emit_;
    unsigned bytes_;
    uint32_t element_ = 0;
    unsigned filled_ = 0;
};

// Behind a closing quote: blanks, continuations and comments. Answers
// whether anything was skipped; a slash that starts no comment is refused.
bool SkipBetweenStrings(AsmState& state)
{
    bool skipped = false;
    for (int c = state.input.currentChar;; c = state.input.currentChar) {
        if (IsBlankChar(c)) {
            ReadChar(state);
        } else if (c == '\\') {
            ContinueOnNextLine(state);
        } else if (c == '/') {
            const int next = ReadChar(state);
            if (next == '/') {
                SkipToLineEnd(state);
            } else if (next == '*') {
                ReadChar(state);
                SkipBlockComment(state);
            } else {
                ThrowAsmError(state, Bad_String);
                return skipped;
            }
        } else {
            return skipped;
        }
        skipped = true;
    }
}

// The characters of one string (the opening quote is the current token);
// adjacent strings are joined. Answers whether a blank followed it.
bool ReadStringElement(AsmState& state, WordEmitter emit, unsigned elementBytes)
{
    // One packer serves the whole run of joined strings, so "A" "BC" gives 0x4241 and 0x0043, not
    // 0x0041 and 0x4342.
    ElementPacker packer(state, emit, elementBytes);
    for (int c = state.input.currentChar;; c = state.input.currentChar) {
        if (c == '"') {
            ReadChar(state);
            const bool blank = SkipBetweenStrings(state);
            if (state.input.currentChar == '"') {
                ReadChar(state);
                continue;
            }
            packer.Flush();
            return blank;
        }
        // A line end inside the quotes is an error; a backslash there goes to ReadEscape, not to
        // ContinueOnNextLine.
        if (c == kEndOfLineChar || c == kEndOfInputChar) {
            ThrowAsmError(state, Bad_String);
            return false;
        }
        if (c == '\\') {
            ReadChar(state);
            packer.Put(static_cast<uint8_t>(ReadEscape(state)));
        } else {
            packer.Put(static_cast<uint8_t>(c));
            ReadChar(state);
        }
    }
}

// DC marks its words as instruction-table data for the statement only.
struct DataWordMark {
    explicit DataWordMark(AsmState& state) : state(state), saved(state.code.instructionWord)
    {
        state.code.instructionWord = false;
        state.currentPosition.mark = kMarkStatementStart;
    }
    // Puts the old setting back however the directive returns. currentPosition.mark is not
    // restored.
    ~DataWordMark() { state.code.instructionWord = saved; }
    AsmState& state;
    bool saved;
};

} // namespace

// Reads elements up to the line end. A comma or a blank must part them: 1 2 is accepted, (1)2
// raises Need_Space. Both branches leave the token behind the element current, and without a comma
// that token already starts the next element, so needToken stays false.
void ReadDataList(AsmState& state, SymbolRecord* label, WordEmitter emit, unsigned elementBytes,
                  uint32_t fieldKind)
{
    state.segments.statementState = 1;
    // Defined before anything is emitted, so the label's value is the address of the first word.
    if (label)
        DefineSymbol(state, *label, kKindCodeLabel, state.code.programCounter);
    bool needToken = true;
    for (;;) {
        if (needToken)
            NextToken(state);
        needToken = false;
        if (IsPunctuation(state.token, '\\')) {
            ContinueOnNextLine(state);
            needToken = true;
            continue;
        }
        bool blankAfter = false;
        if (IsPunctuation(state.token, '"')) {
            blankAfter = ReadStringElement(state, emit, elementBytes);
            NextToken(state);
            // The blank may have been passed by SkipBetweenStrings or by the scanner in NextToken;
            // either one counts.
            blankAfter = blankAfter || state.syntax.scanner.blankSeen;
        } else {
            // The token read to look for a quote belongs to the expression, so it is handed back
            // before evaluation.
            PushBackToken(state);
            const AsmToken value = EvalOperandOfClass(state, fieldKind);
            ElementPacker::EmitElement(state, emit, elementBytes, value.value);
            blankAfter = state.syntax.scanner.blankSeen;
        }
        if (state.token.IsEndOfLine())
            return;
        if (IsPunctuation(state.token, ',')) {
            needToken = true;
            continue;
        }
        if (!blankAfter)
            return ThrowAsmError(state, Need_Space);
    }
}

void DwDirective(AsmState& state, SymbolRecord* label)
{
    // There is no return here: in .RAM DataInSegmentMessage reports nothing and the list is read
    // as usual.
    if (!InCodeSegment(state))
        DataInSegmentMessage(state);
    ReadDataList(state, label, EmitDataWord, 2, kDataFieldKind);
}

void DcDirective(AsmState& state, SymbolRecord* label)
{
    if (!InCodeSegment(state))
        DataInSegmentMessage(state);
    DataWordMark mark(state);
    ReadDataList(state, label, EmitCodeWord, 2, kDataFieldKind);
}

void DsDirective(AsmState& state, SymbolRecord* label)
{
    if (InCodeSegment(state))
        return DataInSegmentMessage(state);
    const uint32_t count = EvalExpression(state).value;
    CodeImageState& code = state.code;
    if (label) {
        if (code.segmentKind == kSegmentData) {
            const uint8_t kind = state.link.moduleBuild ? kKindModuleDataLabel : kKindDataLabel;
            // The value packs the size above the address: 3 words at 0x20 give 0x30020.
            DefineSymbol(state, *label, kind, count << 16 | code.programCounter);
            // The head of the RAM variables, the list the variable overlay walks.
            label->link = state.syntax.fixups.dataSymbolChain;
            // The old head must be in the label's link before this line, or the rest of the chain
            // would be lost.
            state.syntax.fixups.dataSymbolChain = state.syntax.symbols.OffsetOf(label);
        } else {
            DefineSymbol(state, *label, kKindConstant, code.programCounter);
        }
    }
    // The label is defined even for a count of zero, but the counter stays; last would otherwise
    // be the address before it.
    if (count == 0)
        return;
    // A count past the address space must still meet SetLocation's limits.
    const uint64_t last = uint64_t{code.programCounter} + count - 1;
    // 0xFFFFFFFF words from 0x20 end at 0x10000001E, which cut to 32 bits would be 0x1E and pass
    // as a low address.
    SetLocation(state, static_cast<uint32_t>(std::min<uint64_t>(last, 0xFFFFFFFF)));
    // SetLocation checks the last reserved address, so a block ending exactly at the limit fits.
    // For 3 words at 0x20 it gets 0x22, and this step moves on to 0x23.
    code.MoveTo(code.programCounter + 1);
}

} // namespace assembler
