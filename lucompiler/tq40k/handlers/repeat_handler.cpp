// Repeat groups: n rounds of a body. A body's text is written once, aside,
// and copied for every round and every later group with the same codes in
// the same state: many groups of a script repeat one body.
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "tq40k/handlers/captured_text.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

#include <cstdint>
#include <utility>

namespace lubrik {
namespace {

// Body texts kept at once: plenty for the bodies a script repeats, and a
// bound for a script that repeats none.
constexpr size_t kKeptBodyTexts = 1024;

int DigitsValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9' && value < 100000)
            value = value * 10 + (c - '0');
    return value;
}

// What a round leaves behind besides its text, as if it had been written.
void LeaveAsWritten(const RepeatBodyText& body)
{
    CompileContext& context = Context();
    context.command.keyMode = body.keyModeAfter;
    if (body.pageAfter != RepeatBodyText::kPageUntouched)
        SetCurrentRamPage(body.pageAfter);
    context.command.continuedLine |= body.continuedLine;
    context.command.switchCommandWritten |= body.switchCommandWritten;
}

} // namespace

void CTQ40K::OnRepeat(std::string_view code, TextOutput& out)
{
    if (code.size() < 5 || !extraPaths || !commands)
        return;
    const int first = static_cast<unsigned char>(code[2]);
    const int second = static_cast<unsigned char>(code[3]);
    const int pathNumber = first == 255 ? second : first * 256 + second;
    const int times = DigitsValue(code.substr(5));
    if (pathNumber < 1 || pathNumber > static_cast<int>(extraPaths->size()) || times > 16)
        return;
    const CPath body = (*extraPaths)[pathNumber - 1];
    SetCurrentRamPage(kUnknownPage);
    if (times != 1)
        SetCurrentRamPage(2);
    const RepeatBodyText* text = nullptr;
    long lines = -1; // the .ASM lines before the round, once a round needs them
    for (int round = 0; round < times; ++round) {
        // A body that changes the key mode may read differently the next round.
        if (!text || text->keyModeAfter != text->keyModeBefore)
            text = &RepeatBodyTextOf(body);
        if (lines < 0 && !text->inPlaceLines.empty())
            lines = out.LineEnds();
        for (const InPlaceLine& note : text->inPlaceLines)
            NoteInPlaceLine({note.command, note.keepEarlier, lines + note.line});
        out << text->text;
        if (lines >= 0)
            lines += text->lines;
        LeaveAsWritten(*text);
    }
    if (times != 1)
        SetCurrentRamPage(2);
}

const RepeatBodyText& CTQ40K::RepeatBodyTextOf(const CPath& body)
{
    // The handlers' text follows from the codes and these values alone.
    const CompileContext& context = Context();
    const int values[] = {context.backgroundPathActive, context.backgroundCodeActive, context.backgroundVoiceFlag,
                          context.command.keyMode};
    std::string& key = repeatBodyKey;
    key.assign(reinterpret_cast<const char*>(values), sizeof values);
    for (int number = body.first; number <= body.last && number <= static_cast<int>(commands->size()); ++number) {
        const std::string_view code = (*commands)[number - 1].code;
        const auto size = static_cast<uint32_t>(code.size());
        key.append(reinterpret_cast<const char*>(&size), sizeof size).append(code);
    }
    if (const auto found = repeatBodyTexts.find(key); found != repeatBodyTexts.end())
        return found->second;
    // Not while a body is written aside: its entry is being filled.
    if (repeatBodyTexts.size() >= kKeptBodyTexts && !asideInPlaceLines)
        repeatBodyTexts.clear();
    // Writing the body may add the texts of groups nested in it (and reuse
    // the key), which moves no entry.
    RepeatBodyText& text = repeatBodyTexts[key];
    text = WriteRepeatBodyAside(body);
    return text;
}

RepeatBodyText CTQ40K::WriteRepeatBodyAside(const CPath& body)
{
    CompileContext& context = Context();
    RepeatBodyText text;
    text.keyModeBefore = context.command.keyMode;
    const int page = std::exchange(context.currentPage, RepeatBodyText::kPageUntouched);
    const bool continuedLine = std::exchange(context.command.continuedLine, false);
    const bool switchCommandWritten = std::exchange(context.command.switchCommandWritten, false);
    std::vector<InPlaceLine>* const outerLines = std::exchange(asideInPlaceLines, &text.inPlaceLines);

    CapturedText aside;
    for (int number = body.first; number <= body.last && number <= static_cast<int>(commands->size()); ++number)
        RunNestedCommand((*commands)[number - 1].code, aside);
    text.lines = aside.LineEnds();
    text.text = aside.TakeText();

    asideInPlaceLines = outerLines;
    text.keyModeAfter = std::exchange(context.command.keyMode, text.keyModeBefore);
    text.pageAfter = std::exchange(context.currentPage, page);
    text.continuedLine = std::exchange(context.command.continuedLine, continuedLine);
    text.switchCommandWritten = std::exchange(context.command.switchCommandWritten, switchCommandWritten);
    return text;
}

} // namespace lubrik
