// Commands written aside and their texts copied into the .ASM: the handlers'
// text follows from the codes and a few context values alone, so a text
// written once stands for every later writing of the same codes in the
// same state.
#include "tq40k/handlers/written_text.h"

#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "pathcode/captured_text.h"
#include "records/command_list.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace lubrik {
namespace {

// What a writing leaves behind besides its text, as if it had been written.
void LeaveAsWritten(const WrittenText& written)
{
    CompileContext& context = Context();
    context.command.keyMode = written.keyModeAfter;
    if (written.pageAfter != WrittenText::kPageUntouched)
        SetCurrentRamPage(written.pageAfter);
    context.command.continuedLine |= written.continuedLine;
    context.command.switchCommandWritten |= written.switchCommandWritten;
}

constexpr int kRepeatGroupKind = 26;
constexpr int kRepeatCommandKind = 27;

} // namespace

WritingState CurrentWritingState()
{
    const CompileContext& context = Context();
    return {PackedPair(context.backgroundPathActive, context.backgroundCodeActive),
            PackedPair(context.backgroundVoiceFlag, context.command.keyMode)};
}

void StartWrittenTextKey(std::string& key)
{
    const WritingState state = CurrentWritingState();
    key.assign(reinterpret_cast<const char*>(&state.backgrounds), sizeof state.backgrounds)
        .append(reinterpret_cast<const char*>(&state.voiceAndKeys), sizeof state.voiceAndKeys);
}

void AppendWrittenTextKey(std::string& key, const CommandList& commands, int first, int last)
{
    // The key grows once, by the sizes added up first: a repeat group's key
    // is made every time the group is written.
    last = std::min(last, static_cast<int>(commands.size()));
    const size_t start = key.size();
    size_t size = start;
    for (int number = first; number <= last; ++number)
        size += sizeof(uint32_t) + commands[number - 1].code.size();
    key.resize(size);
    char* at = key.data() + start;
    for (int number = first; number <= last; ++number) {
        const std::string_view code = commands[number - 1].code;
        const auto codeSize = static_cast<uint32_t>(code.size());
        std::memcpy(at, &codeSize, sizeof codeSize);
        at = std::copy(code.begin(), code.end(), at + sizeof codeSize);
    }
}

void CTQ40K::WriteAside(std::span<const std::string_view> codes, WrittenText& written)
{
    CompileContext& context = Context();
    written.inPlaceLines.clear();
    written.keyModeBefore = context.command.keyMode;
    const int page = std::exchange(context.currentPage, WrittenText::kPageUntouched);
    const bool continuedLine = std::exchange(context.command.continuedLine, false);
    const bool switchCommandWritten = std::exchange(context.command.switchCommandWritten, false);
    std::vector<InPlaceLine>* const outerLines = std::exchange(asideInPlaceLines, &written.inPlaceLines);

    CapturedText aside(written.text);
    for (std::string_view code : codes)
        RunNestedCommand(code, aside);
    written.lines = aside.LineEnds();
    aside.Finish();

    asideInPlaceLines = outerLines;
    written.keyModeAfter = std::exchange(context.command.keyMode, written.keyModeBefore);
    written.pageAfter = std::exchange(context.currentPage, page);
    written.continuedLine = std::exchange(context.command.continuedLine, continuedLine);
    written.switchCommandWritten = std::exchange(context.command.switchCommandWritten, switchCommandWritten);
}

void CTQ40K::CopyWritten(const WrittenText& written, TextOutput& out, long& lineEnds)
{
    if (lineEnds < 0 && !written.inPlaceLines.empty())
        lineEnds = out.LineEnds();
    for (const InPlaceLine& note : written.inPlaceLines)
        NoteInPlaceLine({note.command, note.keepEarlier, lineEnds + note.line});
    out.WriteCounted(written.text, written.lines);
    if (lineEnds >= 0)
        lineEnds += written.lines;
    LeaveAsWritten(written);
}

long CTQ40K::WriteCommandAt(int kind, std::string_view code, TextOutput& out, long line)
{
    if (kind != Kind(code) || !handlers.At(kind)) {
        DispatchCommand(kind, code, out);
        return -1;
    }
    // A repeat's code names a body of its own; the text follows from the body's codes.
    const bool repeat = kind == kRepeatGroupKind || kind == kRepeatCommandKind;
    const std::string_view key = repeat && RepeatGroupKey(code, repeatGroupKey) ? repeatGroupKey : code;
    bool write = false;
    CommandTextMemo<WrittenText>::Entry* const entry = commandTexts.Find(key, CurrentWritingState(), write);
    if (!entry) {
        // Met for the first time: written as it is, and the output counts.
        DispatchCommand(kind, code, out);
        return -1;
    }
    if (write)
        WriteAside(std::span(&code, 1), entry->text);
    long lineEnds = line - 1;
    CopyWritten(entry->text, out, lineEnds);
    return entry->text.lines;
}

} // namespace lubrik
