// Compiling a .PIN file: whitespace-separated words, three to an entry
// (PIN SOURCE CONDITION), each entry appending drive slots and actions.
#include "pin_stimulus/pin_stimulus.h"

#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/regular_file.h"
#include "platform/paths.h"

#include <string>

namespace debugger {
namespace {

// "The line %d : " followed by the rest of the message.
void ShowEntryMessage(int number, std::string_view rest)
{
    shell::AppMessageBox("The line " + std::to_string(number) + " : " + std::string(rest),
                         platform::kMsgIconQuestion);
}

void ShowInvalidWord(int number, std::string_view word, std::string_view what)
{
    ShowEntryMessage(number, std::string(word) + " must a valid " + std::string(what) + " name");
}

// Codes that are no level give kSlotOff, so callers check the kind of source first.
std::uint32_t LevelOfSource(std::uint32_t code)
{
    switch (code) {
    case kPinCodeVdd: return kSlotDriveHigh;
    case kPinCodeVss: return kSlotDriveLow;
    case kPinCodePullHigh: return kSlotPullHigh;
    case kPinCodePullLow: return kSlotPullLow;
    case kPinCodeEnd: return kSlotEnd;
    default: return kSlotOff;
    }
}

// The next whitespace-separated word of the text, or an empty view at its end.
std::string_view NextWord(std::string_view& text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    std::string_view word = text.substr(start, end - start);
    // Moves the caller's view past the word, so successive calls walk the text; the space behind
    // the word is skipped by the next call.
    text.remove_prefix(end);
    return word;
}

} // namespace

void PinStimulus::LoadPinFile(std::string_view programPath)
{
    // Cleared before the file is looked for: without one, program_ keeps its old content and this
    // flag alone says that it is not in use.
    compiled_.store(false, std::memory_order_release);
    const std::string pinPath = shell::ChangeFileExt(programPath, ".PIN");
    if (shell::FileExists(pinPath))
        ReadPinFile(pinPath);
}

void PinStimulus::ReadPinFile(std::string_view path)
{
    const std::optional<std::string> text = platform::ReadRegularFile(platform::ResolveUserPath(path));
    // A file that can't be read compiles as empty text, which clears the previous program and
    // leaves nothing compiled.
    CompilePinText(text ? std::string_view(*text) : std::string_view());
}

void PinStimulus::CompilePinText(std::string_view text)
{
    program_.Clear();
    ring_.Clear();
    heldKeys_.clear();
    compiled_.store(false, std::memory_order_release);
    // `number` counts entries of three words, not lines of text: an entry spread over two lines
    // still counts as one in the messages.
    for (int number = 1;; ++number) {
        const std::string_view pin = NextWord(text);
        const std::string_view source = NextWord(text);
        const std::string_view condition = NextWord(text);
        if (condition.empty())
            return; // the end of the words (an incomplete entry is no entry)
        // A bad word ends the compiling, but the entries before it stay in use, as compiled_ was
        // set after the first good one.
        if (!CompileEntry(number, pin, source, condition))
            return;
        keyState_ = 1;
        compiled_.store(true, std::memory_order_release);
    }
}

// Returns false for a word that is no valid name, which stops the file. Valid words in a
// combination that can't be used are reported too, but return true, so the next entry is still
// compiled.
bool PinStimulus::CompileEntry(int number, std::string_view pinWord, std::string_view sourceWord,
                               std::string_view conditionWord)
{
    const PinWord pin = ClassifyPinWord(pinWord);
    if (!IsPinCode(pin.code)) {
        ShowInvalidWord(number, pinWord, "pin");
        return false;
    }
    const PinWord source = ClassifyPinWord(sourceWord);
    if (source.code == 0) {
        ShowInvalidWord(number, sourceWord, "source");
        return false;
    }
    const PinWord condition = ClassifyPinWord(conditionWord);
    if (condition.code == 0) {
        ShowInvalidWord(number, conditionWord, "condition");
        return false;
    }

    // The slot is taken before the combination is checked; if the entry proves unusable, it stays
    // at kSlotOff and has no effect on the level. The header must be read after this call, which
    // creates it when the pin is first named.
    const std::uint32_t slot = program_.NextSlot(pin.code);
    const std::uint32_t header = program_.header[pin.code - kPinCodeFirstPin];
    const bool sourceIsLevel = (source.attribute & kPinKindSource) != 0;
    const bool sourceIsPin = (source.attribute & kPinKindPin) != 0;

    // An unconditional level is written into the slot now and needs no action. An unconditional
    // pin source gets a read action in the source's list, run at each change of that pin.
    if (condition.code == kPinCodeTrue) {
        if (sourceIsLevel)
            program_.SetSlot(header, slot, LevelOfSource(source.code));
        else if (sourceIsPin)
            program_.lists[source.code].push_back(program_.Append({kFollowPinInput, source.code, slot, header}));
        else
            ShowEntryMessage(number, "the source not be used");
        return true;
    }
    if ((condition.attribute & (kPinKindPin | kPinKindKey)) == 0) {
        ShowEntryMessage(number, "the condition not be used");
        return true;
    }
    // The reference stays valid through the calls of Append below, which grow the word array and
    // not the lists.
    std::vector<std::uint32_t>& conditionList = program_.lists[condition.code];
    // Toggling works on a key release, so it takes a key as condition and a fixed level as source.
    if ((condition.attribute & kPinModeMask) == kPinModeToggle) {
        if ((condition.attribute & kPinKindKey) == 0)
            ShowEntryMessage(number, "the condition not be used");
        else if (sourceIsLevel)
            conditionList.push_back(program_.Append({kTogglePinOnKeyRelease, LevelOfSource(source.code), slot, header}));
        else
            ShowEntryMessage(number, "the source not be used");
        return true;
    }
    // An end is accepted beside the levels: while the condition holds, the slot becomes kSlotEnd
    // and cuts off the pin's later entries.
    if (sourceIsLevel || source.code == kPinCodeEnd)
        conditionList.push_back(program_.Append(
            {kSetPinOnCondition, condition.attribute, LevelOfSource(source.code), slot, header}));
    else if (sourceIsPin)
        conditionList.push_back(program_.Append(
            {kFollowPinOnCondition, condition.attribute, kFollowPinInput, source.code, slot, header}));
    else
        ShowEntryMessage(number, "the source not be used");
    return true;
}

} // namespace debugger
