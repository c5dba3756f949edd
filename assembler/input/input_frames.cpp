#include "assembler/input_frame.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/listing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace assembler {

namespace {

constexpr int kFrameEnded = -2; // internal: the innermost frame has no more text

size_t TextBytes(const std::vector<std::string>& texts)
{
    size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += sizeof(uint32_t) + text.size() + 1; // pointer and NUL-terminated text
    return bytes;
}

// Takes `bytes` of the input stack, or raises A0072.
bool ReserveStack(AsmState& state, size_t bytes)
{
    if (state.input.stackBytes + bytes > kInputStackBytes) {
        RaiseAsmError(state, Over_Buf2);
        return false;
    }
    state.input.stackBytes += bytes;
    return true;
}

bool Listing(const AsmState& state) { return state.listing.mode == kListingOn; }

bool IsBodyFrame(FrameType type) { return type >= kFrameMacro && type <= kFrameForc; }

uint32_t LinesOf(std::string_view body)
{
    return std::max<uint32_t>(1, static_cast<uint32_t>(std::count(body.begin(), body.end(), '\n')));
}

// The statement of the current file that began the expansion `frame`
// belongs to: the origin of the outermost body frame above the file.
CodeRecord ExpansionOrigin(const InputState& in, const InputFrame& frame)
{
    CodeRecord origin = frame.origin;
    for (auto it = in.frames.rbegin(); it != in.frames.rend(); ++it) {
        const InputFrame& enclosing = **it;
        if (enclosing.type == kFrameSource || enclosing.type == kFrameProtected)
            break;
        if (IsBodyFrame(enclosing.type))
            origin = enclosing.origin;
    }
    return origin;
}

// One pass of a body is paid from the build's budget; the pass that finds
// it spent stops the build with A0072 where the expansion began.
bool PayForPass(AsmState& state, const InputFrame& frame)
{
    InputState& in = state.input;
    if (in.expandedLines + frame.bodyLines <= kExpandedLineBudget &&
        in.expandedBytes + frame.text.size() <= kExpandedByteBudget) {
        in.expandedLines += frame.bodyLines;
        in.expandedBytes += frame.text.size();
        return true;
    }
    if (!state.diag.stopFile) {
        ReportErrorAtPos(state, Over_Buf2, ExpansionOrigin(state.input, frame));
        MarkFatal(state);
    }
    return false;
}

bool IsLineChar(int c) { return c >= 0 && c != kEndOfLineChar; }

// Gives what the line window has not handed out back to where it was taken
// from; anything that changes the frames or what is read next closes the
// window first.
void CloseLineWindow(InputState& in)
{
    if (in.lineAt != in.lineEnd)
        *in.lineFrom -= static_cast<size_t>(in.lineEnd - in.lineAt);
    in.lineAt = in.lineEnd = nullptr;
}

// The first byte from `at` on that is one of `Stops`, or `end`: eight bytes
// at a time, since a window is taken for nearly every line. A word's lowest
// flagged byte is a real match (a borrow only flags bytes above one).
template <unsigned char... Stops> const char* FindFirstOf(const char* at, const char* end)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        uint64_t hits = 0;
        for (const unsigned char stop : {Stops...}) {
            const uint64_t x = word ^ (kOnes * stop);
            hits |= (x - kOnes) & ~x & kHighBits;
        }
        if (hits)
            return at + std::countr_zero(hits) / 8;
    }
    while (at != end && ((static_cast<unsigned char>(*at) != Stops) && ...))
        ++at;
    return at;
}

// The bytes of `text` from `*from` up to the first of `Stops` become the
// window.
template <unsigned char... Stops> void TakeWindow(InputState& in, std::string_view text, size_t* from)
{
    const char* at = text.data() + *from;
    const char* stop = FindFirstOf<Stops...>(at, text.data() + text.size());
    in.lineAt = at;
    in.lineEnd = stop;
    in.lineFrom = from;
    *from += static_cast<size_t>(stop - at);
}

// After a character in mid-line: the rest of the line becomes the window
// when nothing watches its characters one by one (a new line's position is
// still to be taken, a listing line to be captured).
void OpenLineWindow(AsmState& state, InputFrame& frame)
{
    InputState& in = state.input;
    if (in.line.pending || state.listing.mode == kListingOn || in.insertedPos < in.inserted.size())
        return;
    switch (frame.type) {
    case kFrameSource:
    case kFrameProtected:
        // Line ends are read as one 10, 0xFF as a blank.
        return TakeWindow<'\r', '\n', 0xFF>(in, frame.text, &frame.pos);
    case kFrameText:
        return TakeWindow<0>(in, frame.text, &frame.pos);
    default:
        if (frame.substitutionPos < frame.substitution.size())
            return TakeWindow<'\n'>(in, frame.substitution, &frame.substitutionPos);
        // 0 and k substitute argument k.
        return TakeWindow<0, '\n'>(in, frame.text, &frame.pos);
    }
}

void TakeBackFromListingLine(AsmState& state, size_t count)
{
    std::string& partial = state.listing.partialLine;
    partial.resize(partial.size() - std::min(count, partial.size()));
}

// The common push: saves what the enclosing frame needs back, then makes the
// new frame current.
void Enter(AsmState& state, std::unique_ptr<InputFrame> frame, size_t dataBytes, const FrameNumbering* numbering,
           const CodeRecord* origin = nullptr)
{
    InputState& in = state.input;
    CloseLineWindow(in);
    frame->origin = origin ? *origin : state.currentPosition;
    if (IsBodyFrame(frame->type)) {
        frame->bodyLines = LinesOf(frame->text);
        if (!PayForPass(state, *frame))
            return;
    }
    const size_t bytes = kFrameRecordBytes + kFrameBaseMarkerBytes + dataBytes;
    if (!ReserveStack(state, bytes))
        return;
    frame->stackBytes = bytes;
    frame->saved = in.line;
    frame->savedPosition = state.currentPosition;
    frame->savedChar = in.currentChar;
    frame->conditionalBase = in.conditionals.size();
    if (Listing(state)) {
        frame->tookBackChar = IsLineChar(in.currentChar);
        if (frame->tookBackChar)
            TakeBackFromListingLine(state, 1);
        CaptureAllListingLines(state);
    }
    LineTracking fresh;
    if (numbering) {
        frame->numbering = *numbering;
        frame->hasNumbering = true;
        fresh.lineCounter = numbering->line;
        fresh.file = numbering->file;
        fresh.ownNumbering = true;
    } else {
        // Lines read inside count as the line that started the frame.
        fresh.lineCounter = state.currentPosition.line;
        fresh.file = state.currentPosition.file;
    }
    in.line = fresh;
    if (numbering) {
        state.currentPosition.line = fresh.lineCounter;
        state.currentPosition.file = fresh.file;
    }
    in.currentChar = ' ';
    in.frames.push_back(std::move(frame));
}

void RestartBody(AsmState& state, InputFrame& frame)
{
    frame.pos = 0;
    if (frame.hasNumbering) {
        state.input.line.lineCounter = frame.numbering.line;
        state.input.line.atLineStart = true;
    }
}

int ReadFileByte(InputFrame& frame)
{
    if (frame.atEnd || frame.pos >= frame.text.size()) {
        frame.atEnd = true;
        return kEndOfInputChar;
    }
    const unsigned char byte = static_cast<unsigned char>(frame.text[frame.pos++]);
    if (byte == '\r') {
        if (frame.pos < frame.text.size() && frame.text[frame.pos] == '\n')
            ++frame.pos;
        return kEndOfLineChar;
    }
    if (byte == '\n')
        return kEndOfLineChar;
    return byte == 0xFF ? ' ' : byte;
}

// Body bytes with argument references: 0 then k substitutes, 0 0 ends.
int ReadBodyByte(InputFrame& frame)
{
    for (;;) {
        if (frame.substitutionPos < frame.substitution.size())
            return static_cast<unsigned char>(frame.substitution[frame.substitutionPos++]);
        frame.substitution = {};
        frame.substitutionPos = 0;
        if (frame.pos >= frame.text.size())
            return kFrameEnded;
        const unsigned char byte = static_cast<unsigned char>(frame.text[frame.pos++]);
        if (byte != 0)
            return byte;
        const unsigned k = frame.pos < frame.text.size() ? static_cast<unsigned char>(frame.text[frame.pos++]) : 0;
        if (k == 0) {
            frame.pos = frame.text.size();
            return kFrameEnded;
        }
        switch (frame.type) {
        case kFrameFor:
            frame.substitution = frame.args[frame.item];
            break;
        case kFrameForc:
            frame.substitution = std::string_view(frame.args[0]).substr(frame.item, 1);
            break;
        default:
            frame.substitution = k <= frame.args.size() ? std::string_view(frame.args[k - 1]) : std::string_view();
            break;
        }
    }
}

// The next character of the innermost frame, or kFrameEnded.
int ReadFrameChar(AsmState& state, InputFrame& frame)
{
    switch (frame.type) {
    case kFrameSource:
    case kFrameProtected:
        return ReadFileByte(frame);
    case kFrameText:
        if (frame.pos < frame.text.size() && frame.text[frame.pos] != '\0')
            return static_cast<unsigned char>(frame.text[frame.pos++]);
        return kFrameEnded;
    case kFrameMacro:
    case kFrameMacroFunction:
        return ReadBodyByte(frame);
    case kFrameRepeat:
    case kFrameFor:
    case kFrameForc:
        for (;;) {
            int c = ReadBodyByte(frame);
            if (c != kFrameEnded)
                return c;
            const size_t passes = frame.type == kFrameRepeat ? frame.remaining
                                  : frame.type == kFrameFor  ? frame.args.size() - frame.item
                                                             : frame.args[0].size() - frame.item;
            if (passes <= 1 || !PayForPass(state, frame))
                return kFrameEnded;
            if (state.input.labelScopeEnd)
                state.input.labelScopeEnd(state, frame, true);
            if (frame.type == kFrameRepeat)
                --frame.remaining;
            else
                ++frame.item;
            RestartBody(state, frame);
        }
    }
    RaiseAsmError(state, Inter_Error);
    return kEndOfInputChar;
}

void TrackLine(AsmState& state, int c)
{
    LineTracking& line = state.input.line;
    if (line.atLineStart && c != kEndOfInputChar) {
        line.pending = true;
        line.pendingLine = line.lineCounter;
        line.atLineStart = false;
    }
    if (c == kEndOfLineChar) {
        line.atLineStart = true;
        if (line.ownNumbering)
            ++line.lineCounter;
    }
}

void ListChar(AsmState& state, int c)
{
    ListingState& listing = state.listing;
    if (listing.mode == kListingOn) {
        if (c == kEndOfLineChar) {
            listing.finishedLines.push_back(std::move(listing.partialLine));
            listing.partialLine.clear();
        } else if (c != kEndOfInputChar) {
            listing.partialLine += static_cast<char>(c);
        }
    } else if (listing.mode == kListingResume && !IsLineChar(c)) {
        listing.mode = kListingOn; // a .LIST in mid-line takes effect from the next line
    }
}

void PushBlock(AsmState& state, FrameType type, std::string body, std::vector<std::string> args,
               uint32_t count, const FrameNumbering* numbering, const CodeRecord* origin)
{
    auto frame = std::make_unique<InputFrame>();
    frame->type = type;
    frame->owned = std::move(body);
    frame->text = frame->owned;
    frame->args = std::move(args);
    frame->remaining = count;
    const size_t bytes = frame->owned.size() + 1 + TextBytes(frame->args);
    Enter(state, std::move(frame), bytes, numbering, origin);
}

} // namespace

int ReadCharPastWindow(AsmState& state)
{
    InputState& in = state.input;
    if (in.insertedPos < in.inserted.size()) {
        in.currentChar = in.inserted[in.insertedPos++];
        if (in.insertedPos == in.inserted.size()) {
            in.inserted.clear();
            in.insertedPos = 0;
        }
        return in.currentChar;
    }
    LineTracking& line = in.line;
    if (line.pending) {
        line.pending = false;
        CaptureListingLine(state);
        state.currentPosition.line = line.pendingLine;
        state.currentPosition.file = line.file;
        line.column = 1;
    } else {
        ++line.column;
    }
    InputFrame* frame = in.Innermost();
    if (!frame)
        return in.currentChar = kEndOfInputChar;
    int c = ReadFrameChar(state, *frame);
    if (c == kFrameEnded) {
        EndFrame(state); // the enclosing frame's character comes back as it was read
        return in.currentChar;
    }
    if (frame->type == kFrameText) {
        if (Listing(state) && IsLineChar(c))
            state.listing.partialLine += static_cast<char>(c);
    } else {
        ListChar(state, c);
        TrackLine(state, c);
    }
    if (IsLineChar(c))
        OpenLineWindow(state, *frame);
    return in.currentChar = c;
}

void InsertCharBeforeCurrent(AsmState& state, int c)
{
    InputState& in = state.input;
    CloseLineWindow(in);
    in.inserted.assign({c, in.currentChar == 0 ? ' ' : in.currentChar});
    in.insertedPos = 0;
    in.currentChar = ' ';
}

void PushFileFrame(AsmState& state, FrameType type, platform::LargeFileBytes contents, uint16_t fileIndex)
{
    auto frame = std::make_unique<InputFrame>();
    frame->type = type;
    frame->file = std::move(contents);
    frame->text = frame->file;
    const FrameNumbering numbering{1, fileIndex};
    state.token.SetEndOfLine(kEndOfLineChar);
    Enter(state, std::move(frame), kFileFrameDataBytes, &numbering);
}

void PopFileFrame(AsmState& state)
{
    InputState& in = state.input;
    while (InputFrame* frame = in.Innermost()) {
        const bool isFile = frame->type == kFrameSource || frame->type == kFrameProtected;
        EndFrame(state);
        if (isFile)
            return;
    }
}

void PushTextFrame(AsmState& state, size_t nameLength, std::string_view text)
{
    InputState& in = state.input;
    if (!ReserveStack(state, kFrameRecordBytes + kFrameBaseMarkerBytes))
        return;
    CloseLineWindow(in);
    auto frame = std::make_unique<InputFrame>();
    frame->type = kFrameText;
    frame->text = text;
    frame->stackBytes = kFrameRecordBytes + kFrameBaseMarkerBytes;
    frame->savedChar = in.currentChar;
    frame->conditionalBase = in.conditionals.size();
    if (Listing(state)) {
        ListingState& listing = state.listing;
        // The name (and the character read after it) make way for the value.
        if (in.currentChar == kEndOfLineChar && listing.partialLine.empty() && !listing.finishedLines.empty()) {
            listing.partialLine = std::move(listing.finishedLines.back());
            listing.finishedLines.pop_back();
        }
        frame->tookBackChar = IsLineChar(in.currentChar);
        TakeBackFromListingLine(state, nameLength + (frame->tookBackChar ? 1 : 0));
    }
    in.currentChar = ' ';
    in.frames.push_back(std::move(frame));
}

void PushMacroFrame(AsmState& state, std::string_view body, std::vector<std::string> args, bool functionForm,
                    const FrameNumbering* numbering)
{
    auto frame = std::make_unique<InputFrame>();
    frame->type = functionForm ? kFrameMacroFunction : kFrameMacro;
    frame->text = body;
    frame->args = std::move(args);
    const size_t bytes = TextBytes(frame->args);
    Enter(state, std::move(frame), bytes, numbering);
}

void PushRepeatFrame(AsmState& state, std::string body, uint32_t count, const FrameNumbering* numbering,
                     const CodeRecord* origin)
{
    if (count > 0)
        PushBlock(state, kFrameRepeat, std::move(body), {}, count, numbering, origin);
}

void PushForFrame(AsmState& state, std::string body, std::vector<std::string> items, const FrameNumbering* numbering,
                  const CodeRecord* origin)
{
    if (!items.empty())
        PushBlock(state, kFrameFor, std::move(body), std::move(items), 0, numbering, origin);
}

void PushForcFrame(AsmState& state, std::string body, std::string text, const FrameNumbering* numbering,
                   const CodeRecord* origin)
{
    if (!text.empty())
        PushBlock(state, kFrameForc, std::move(body), {std::move(text)}, 0, numbering, origin);
}

void EndFrame(AsmState& state)
{
    InputState& in = state.input;
    InputFrame* frame = in.Innermost();
    if (!frame)
        return;
    CloseLineWindow(in);
    const bool isText = frame->type == kFrameText;
    if (!isText) {
        if (in.labelScopeEnd)
            in.labelScopeEnd(state, *frame, false);
        CloseNesting(state);
        if (Listing(state))
            CaptureAllListingLines(state);
        in.line = frame->saved;
        state.currentPosition = frame->savedPosition;
    }
    in.currentChar = frame->savedChar;
    if (Listing(state)) {
        ListingState& listing = state.listing;
        if (frame->tookBackChar)
            listing.partialLine += static_cast<char>(frame->savedChar);
        else if (isText && frame->savedChar == kEndOfLineChar) {
            listing.finishedLines.push_back(std::move(listing.partialLine));
            listing.partialLine.clear();
        }
    }
    in.stackBytes -= frame->stackBytes;
    const bool endsBody = IsBodyFrame(frame->type);
    in.frames.pop_back();
    if (endsBody && std::none_of(in.frames.begin(), in.frames.end(), [](const auto& open) {
            return IsBodyFrame(open->type);
        })) {
        in.expandedLines = 0;
        in.expandedBytes = 0;
    }
}

void PushConditionalEntry(AsmState& state, uint64_t entry)
{
    if (ReserveStack(state, kConditionalEntryBytes))
        state.input.conditionals.push_back(entry);
}

uint64_t PopConditionalEntry(AsmState& state)
{
    InputState& in = state.input;
    const size_t base = in.Innermost() ? in.Innermost()->conditionalBase : 0;
    if (in.conditionals.size() <= base)
        return 0;
    const uint64_t entry = in.conditionals.back();
    in.conditionals.pop_back();
    in.stackBytes -= kConditionalEntryBytes;
    return entry;
}

void CloseNesting(AsmState& state)
{
    InputState& in = state.input;
    const size_t base = in.Innermost() ? in.Innermost()->conditionalBase : 0;
    if (in.conditionals.size() <= base)
        return;
    in.stackBytes -= (in.conditionals.size() - base) * kConditionalEntryBytes;
    in.conditionals.resize(base);
    // Blocks left open by a stop were not left open by the source.
    if (!state.diag.stopFile)
        ReportFatalNoUnwind(state, Loss_ENDIF);
}

void ResetInputState(AsmState& state)
{
    InputState& in = state.input;
    in.frames.clear();
    in.conditionals.clear();
    in.stackBytes = 0;
    in.line = LineTracking{};
    in.inserted.clear();
    in.insertedPos = 0;
    in.lineAt = in.lineEnd = nullptr;
    in.lineFrom = nullptr;
    in.currentChar = kEndOfInputChar;
    in.contextWord = 0;
    in.expandedLines = 0;
    in.expandedBytes = 0;
    in.includedFileOpenings = 0;
}

void PayForErrorInBody(AsmState& state)
{
    InputState& in = state.input;
    for (auto frame = in.frames.rbegin(); frame != in.frames.rend(); ++frame) {
        if (IsBodyFrame((*frame)->type)) {
            in.expandedLines += kErrorInBodyLines;
            return;
        }
        if ((*frame)->type != kFrameText)
            return;
    }
}

} // namespace assembler
