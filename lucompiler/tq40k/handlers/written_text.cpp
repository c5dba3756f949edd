// Commands written aside and their texts copied into the .ASM: the handlers'
// text follows from the codes and a few context values alone, so a text
// written once stands for every later writing of the same codes in the
// same state.
#include "tq40k/handlers/written_text.h"

#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "records/name_hash.h"
#include "tq40k/handlers/captured_text.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

#include <cstdint>
#include <utility>

namespace lubrik {
namespace {

// Path commands kept at once, each in the slot its code and state hash to:
// the commands a script repeats come back often enough to stay.
constexpr int kCommandTextSlotBits = 12;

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

// Two values in one word, each kept whole.
uint64_t Pair(int high, int low)
{
    return uint64_t{static_cast<uint32_t>(high)} << 32 | static_cast<uint32_t>(low);
}

} // namespace

WritingState CurrentWritingState()
{
    const CompileContext& context = Context();
    return {Pair(context.backgroundPathActive, context.backgroundCodeActive),
            Pair(context.backgroundVoiceFlag, context.command.keyMode)};
}

void StartWrittenTextKey(std::string& key)
{
    const WritingState state = CurrentWritingState();
    key.assign(reinterpret_cast<const char*>(&state.backgrounds), sizeof state.backgrounds)
        .append(reinterpret_cast<const char*>(&state.voiceAndKeys), sizeof state.voiceAndKeys);
}

void AppendWrittenTextKey(std::string& key, std::string_view code)
{
    const auto size = static_cast<uint32_t>(code.size());
    key.append(reinterpret_cast<const char*>(&size), sizeof size).append(code);
}

uint64_t CommandTextHash(std::string_view code, const WritingState& state)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const uint64_t hash = (HashName(code) ^ state.backgrounds) * kMultiplier;
    return (hash ^ state.voiceAndKeys) * kMultiplier;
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
    const WritingState state = CurrentWritingState();
    if (commandTextSlots.empty())
        commandTextSlots.resize(size_t{1} << kCommandTextSlotBits);
    const uint64_t hash = CommandTextHash(code, state);
    CommandTextSlot& slot = commandTextSlots[hash >> (64 - kCommandTextSlotBits)];
    const auto check = static_cast<uint32_t>(hash);
    if (slot.check != check) {
        // Met for the first time: written as it is, and the output counts.
        slot.check = check;
        DispatchCommand(kind, code, out);
        return -1;
    }
    const bool firstText = slot.text < 0;
    if (firstText) {
        slot.text = static_cast<int>(commandTexts.size());
        commandTexts.emplace_back();
    }
    CommandText& entry = commandTexts[static_cast<size_t>(slot.text)];
    if (firstText || entry.state != state || entry.code != code) {
        entry.code.assign(code);
        entry.state = state;
        WriteAside(std::span(&code, 1), entry.text);
    }
    long lineEnds = line - 1;
    CopyWritten(entry.text, out, lineEnds);
    return entry.text.lines;
}

} // namespace lubrik
