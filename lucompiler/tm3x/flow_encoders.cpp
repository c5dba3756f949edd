// The encoders of flow and timing commands: names of input states, paths
// and [ASM] blocks, LOCATE_ labels and their jumps, DELAY, the stops and
// the repeats.
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "commands/path_command_encoders.h"
#include "commands/target_lists.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "tm3x/tm3x_generator.h"

#include <algorithm>

namespace lubrik {
namespace {

// Turns flow and timing commands into encoded texts, a kind byte with a counted operand, from
// which the handlers write assembly. An encoder returns 0 for a text that is not its own, and also
// after reporting one that breaks a limit. Most of them only look up or trim a name, while a
// repeat also stores its body: the pieces are appended to the shared command list, their range
// goes into extraPaths, and the encoded repeat carries the number of that range.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal digits of the text, at most `most` of them.
std::string_view LeadingDigits(std::string_view text, size_t most)
{
    size_t count = 0;
    // The two bounds are tested before the character is read, so an empty text or one made only of
    // digits never reads past its end.
    while (count < text.size() && count < most && IsDigit(text[count]))
        ++count;
    return text.substr(0, count);
}

// The value of decimal digits, held at `ceiling` once it passes it.
int DecimalValue(std::string_view digits, int ceiling)
{
    int value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), ceiling);
    return value;
}

// The kinds EncodeRepeat itself produces, 26 for a bracketed list and 27 for a single voice. A
// list is searched for them to refuse a repeat inside a repeat.
constexpr int kRepeatKinds[] = {26, 27};
constexpr int kMaxRepeatCount = 16;
// The body number goes into two bytes whose first is 0xFF below 256.
constexpr size_t kMaxBodies = 0xFEFF;

} // namespace

int Tm3xGenerator::EncodeInputStateName(int, std::string_view text, std::string& code)
{
    return IsInputStateName(text) ? Accept(code, CountedForm(1, text)) : 0;
}

// A bare path name gets the same kind 19 as a jump to a label, so once encoded the two can't be
// told apart.
int Tm3xGenerator::EncodePathName(int, std::string_view text, std::string& code)
{
    return FindPath(text) != 0 ? Accept(code, CountedForm(19, text)) : 0;
}

// The prefix is cut off so that LOCATE_A stores "A", the same name that EncodeJump stores for
// JUMP_A.
int Tm3xGenerator::EncodeLocate(int, std::string_view text, std::string& code)
{
    constexpr std::string_view kPrefix = "LOCATE_";
    return StartsWith(text, kPrefix) ? Accept(code, CountedForm(18, text.substr(kPrefix.size()))) : 0;
}

int Tm3xGenerator::EncodeAsmCall(int, std::string_view text, std::string& code)
{
    return IsAsmMacroName(text) ? Accept(code, CountedForm(30, text)) : 0;
}

// The prefix is optional: "JUMP_A" and "A" both look up label A. An unknown label is turned away
// without a message.
int Tm3xGenerator::EncodeJump(int, std::string_view text, std::string& code)
{
    constexpr std::string_view kPrefix = "JUMP_";
    const std::string_view label = StartsWith(text, kPrefix) ? text.substr(kPrefix.size()) : text;
    return FindLabel(label) != 0 ? Accept(code, CountedForm(19, label)) : 0;
}

// The operand is the seconds and the fraction, each closed by '@': "DELAY(2.5)" gives "2@5@" and
// "DELAY(3)" gives "3@@". The fraction is kept as written, not padded to three digits.
int Tm3xGenerator::EncodeDelay(int line, std::string_view text, std::string& code)
{
    constexpr std::string_view kPrefix = "DELAY(";
    if (!StartsWith(text, kPrefix))
        return 0;
    std::string_view rest = text.substr(kPrefix.size());
    const std::string_view seconds = LeadingDigits(rest, rest.size());
    // Only the whole seconds are limited, so 15.999 passes and 16 is reported. A ceiling of 16 is
    // enough to tell the two apart.
    if (DecimalValue(seconds, 16) > 15) {
        ReportError(line, "error LU0143: error - delay time n in \"delay(n)\" exceeds 16 second.");
        return 0;
    }
    rest.remove_prefix(seconds.size());
    std::string operand = std::string(seconds) + '@';
    if (StartsWith(rest, ".")) {
        // Milliseconds: three digits are kept, the rest are dropped.
        rest.remove_prefix(1);
        operand.append(LeadingDigits(rest, 3));
        // Counts the digits again without a limit, so the dropped ones are skipped too and the ')'
        // test below sees what follows the number.
        rest.remove_prefix(LeadingDigits(rest, rest.size()).size());
    }
    if (!StartsWith(rest, ")"))
        return 0;
    return Accept(code, CountedForm(6, operand + '@'));
}

int Tm3xGenerator::EncodeStop(int line, std::string_view text, std::string& code)
{
    // STOP_R is the TQ40K family's.
    return text == "STOP_R" ? 0 : EncodeStopCommand(line, text, code);
}

// Returns the number of the new body, counted from 1, or 0 when no more bodies fit. The limit is
// tested before anything is appended, so a refusal leaves the command list as it was.
size_t Tm3xGenerator::AddRepeatBody(const std::vector<std::string>& codes)
{
    if (extraPaths->size() >= kMaxBodies)
        return 0;
    // Commands are numbered from 1: with 10 in the list, a body of three gets the range 11 to 13.
    const int first = static_cast<int>(commands->size()) + 1;
    for (const std::string& body : codes)
        commands->emplace_back("", 0, 0, 0, body);
    return EndRepeatBody(first);
}

// Makes a new body with commands of its own that share the code of an earlier one, which saves
// encoding the same text again.
size_t Tm3xGenerator::ShareRepeatBody(const CPath& earlier)
{
    if (extraPaths->size() >= kMaxBodies)
        return 0;
    const int first = static_cast<int>(commands->size()) + 1;
    for (int number = earlier.first; number <= earlier.last; ++number) {
        commands->emplace_back("", 0, 0, 0, {});
        // The new command is addressed by its index from 0, and the earlier one's number, counted
        // from 1, is lowered to match.
        commands->ShareCode(commands->size() - 1, static_cast<size_t>(number) - 1);
    }
    return EndRepeatBody(first);
}

// Call it after the body's commands are appended, because the list's size is taken as the last
// number. With nothing appended, last is first - 1, an empty range.
size_t Tm3xGenerator::EndRepeatBody(int first)
{
    extraPaths->emplace_back("", 0, first, static_cast<int>(commands->size()), 0);
    return extraPaths->size();
}

int Tm3xGenerator::EncodeRepeat(int line, std::string_view text, std::string& code)
{
    const std::string_view count = LeadingDigits(text, 64);
    if (count.empty() || count.size() >= text.size() || text[count.size()] != '*')
        return 0;
    // The ceiling of 17 is one past the limit, so "17*" and "999*" both come out as 17 and are
    // reported.
    const int times = DecimalValue(count, kMaxRepeatCount + 1);
    if (times > kMaxRepeatCount) {
        ReportError(line, "The repeated times must be less than 17.");
        return 0;
    }
    // A body run no times is no repeat.
    if (times == 0)
        return 0;
    const std::string_view repeated = text.substr(count.size() + 1);
    const bool single = !StartsWith(repeated, "[");

    const auto followsFromText = [&](std::string_view encoded) { return CodeFollowsFromText(encoded); };
    size_t number = 0;
    size_t bodySize = 0;
    if (const CPath* earlier = repeatBodies.Find(text, *extraPaths, *commands, followsFromText)) {
        // The size is taken before ShareRepeatBody appends to extraPaths, so the earlier body is
        // not read here after that list has grown.
        bodySize = static_cast<size_t>(earlier->last - earlier->first + 1);
        number = ShareRepeatBody(*earlier);
    } else {
        // Noted so that a body which caused a message is not kept below. A shared body is not
        // encoded again, so a second use of the text would report nothing.
        const int messagesBefore = compiler->GetErrorCount();
        std::vector<std::string> body;
        if (single) {
            std::string voice;
            if (EncodeVoice(line, repeated, voice) == 0)
                return 0;
            body.push_back(std::move(voice));
        } else {
            const size_t close = repeated.find(']');
            // For "[A]" close is 2 and the piece text is "A". With no ']' everything behind the
            // bracket is still encoded, and the repeat is refused after the loop.
            const std::string_view pieces = repeated.substr(1, close == std::string_view::npos ? close : close - 1);
            for (std::string_view piece : ListItems(pieces)) {
                std::string encoded;
                if (EncodeCommand(line, piece, encoded) == 0)
                    return 0;
                // The test looks at the encoded kind, not at the text, so it catches both forms of
                // a nested repeat.
                if (std::find(std::begin(kRepeatKinds), std::end(kRepeatKinds), Kind(encoded)) !=
                    std::end(kRepeatKinds)) {
                    ReportError(line, "error LU0144: syntax error - duplicated loop declarations.");
                    return 0;
                }
                body.push_back(std::move(encoded));
            }
            if (close == std::string_view::npos || close + 1 != repeated.size())
                return 0;
        }
        number = AddRepeatBody(body);
        bodySize = body.size();
        if (number != 0 && !body.empty() && compiler->GetErrorCount() == messagesBefore &&
            std::all_of(body.begin(), body.end(), followsFromText))
            repeatBodies.Keep(text, static_cast<int>(number));
    }
    if (number == 0)
        return 0;
    // Body 5 is written as the bytes 0xFF, 5 and body 300 as 1, 44. The limit on bodies keeps a
    // real high byte at 0xFE or below, so 0xFF can't be mistaken for one.
    const int high = number < 256 ? 0xFF : static_cast<int>(number >> 8);
    // The 3 counts the bytes that follow it: high, low and body size. The repeat count comes last,
    // as its written digits.
    std::string form{Byte(single ? 27 : 26), Byte(3), Byte(high),
                     Byte(static_cast<int>(number & 0xFF)), Byte(static_cast<int>(bodySize))};
    return Accept(code, form.append(count));
}

} // namespace lubrik
