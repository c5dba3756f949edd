// n*voice, n*[command/command/...] and repeat(voice+voice+...). The bodies
// of n* repeats become extra paths whose commands carry the nested codes.
#include "commands/encoded_command.h"
#include "commands/keyword_prefix.h"
#include "commands/path_command_encoders.h"
#include "commands/target_lists.h"
#include "compiler/compiler.h"
#include "tq40k/tq40k_generator.h"

#include <algorithm>
#include <vector>

namespace lubrik {
namespace {

constexpr int kMaxRepeatCount = 16;
// A longer run of digits stops the scan on a digit instead of the star, and the text is then no
// repeat.
constexpr size_t kMaxRepeatDigits = 64;
constexpr size_t kShortestRepeatVoice = 9; // repeat(x)

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The extra path number: 255 and p below 256, else the high and low byte.
std::string PathNumberBytes(size_t path)
{
    // Path 12 becomes 255, 12 and path 300 becomes 1, 44.
    if (path < 256)
        return {Byte(255), Byte(static_cast<int>(path))};
    return {Byte(static_cast<int>(path >> 8)), Byte(static_cast<int>(path & 0xFF))};
}

} // namespace

// Encodes the body into command records, puts an extra path over them and returns a code that
// names this path. Bracketed items go back through EncodeCommand, so an item can be nearly any
// command except another n* repeat.
int CTQ40K::EncodeRepeatGroup(int line, std::string_view text, std::string& code)
{
    size_t star = 0;
    while (star < text.size() && star < kMaxRepeatDigits && IsDigit(text[star]))
        ++star;
    if (star == 0 || star >= text.size() || text[star] != '*')
        return 0;
    std::string_view digits = text.substr(0, star);
    // Leading zeros go first, so 016 counts as 16; a count of zeros alone leaves an empty value
    // and 0.
    std::string_view digitsValue = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    int count = 0;
    // Three significant digits are enough: a longer number already reads as 100 or more and fails
    // the limit.
    for (char digit : digitsValue.substr(0, 3))
        count = count * 10 + (digit - '0');
    if (count > kMaxRepeatCount)
        return ReportCounted(line, "error LU0195: n exceeds range(0-16) in n*(commands).");
    std::string_view body = text.substr(star + 1);
    const int kind = body.empty() || body[0] != '[' ? 27 : 26;
    CommandList& commandList = *commands;
    // Record numbers start at 1, so this is the number the first record added below will get.
    const int first = static_cast<int>(commandList.size()) + 1;

    const auto followsFromText = [&](std::string_view code) { return CodeFollowsFromText(code); };
    // The same repeat text was encoded before: its records are added again with shared code, so
    // this path too has an unbroken range of its own.
    if (const CPath* earlier = repeatBodies.Find(text, *extraPaths, commandList, followsFromText)) {
        const int earlierFirst = earlier->first;
        const int earlierLast = earlier->last;
        for (int number = earlierFirst; number <= earlierLast; ++number) {
            commandList.emplace_back({}, 0, 0, 0, {});
            commandList.ShareCode(commandList.size() - 1, static_cast<size_t>(number) - 1);
        }
    } else {
        const int errorsBefore = compiler->GetErrorCount();
        std::vector<std::string> nested;
        if (kind == 27) {
            std::string voice;
            if (EncodeVoiceCommand(line, body, voice) == 0)
                return 0;
            nested.push_back(std::move(voice));
        } else {
            // The first closing bracket must also be the last character, which rules out nested
            // brackets and trailing text.
            size_t close = body.find(']');
            if (close == std::string_view::npos || close + 1 != body.size())
                return 0;
            for (std::string_view item : ListItems(body.substr(1, close - 1))) {
                std::string itemCode;
                if (EncodeCommand(line, item, itemCode) == 0)
                    return 0;
                // The first byte of a code is its kind, and 26 and 27 are the two n* forms.
                const char itemKind = itemCode[0];
                if (itemKind == 26 || itemKind == 27)
                    return ReportCounted(line, "error LU0144: Duplicated loop declarations.");
                nested.push_back(std::move(itemCode));
            }
        }
        // Only a body that encoded whole leaves its records behind.
        for (std::string& nestedCode : nested)
            commandList.emplace_back(std::string(), 0, 0, 0, std::move(nestedCode));
        // A body that reported something or depends on context must be encoded anew each time, or
        // a later use would lose the message or get a code that does not fit.
        const bool bodyFollowsFromText =
            !nested.empty() && compiler->GetErrorCount() == errorsBefore &&
            std::all_of(nested.begin(), nested.end(), followsFromText);
        // Kept under the number that the path added just below will have, so nothing may add an
        // extra path in between.
        if (bodyFollowsFromText)
            repeatBodies.Keep(text, static_cast<int>(extraPaths->size()) + 1);
    }
    extraPaths->emplace_back(std::string(), 0, first, static_cast<int>(commandList.size()), 0);

    // The 3 counts the two path bytes and the record count; the digits follow as written. With 10
    // records and 4 extra paths before, 3*[A/B] gives 26, 3, 255, 5, 2 and the text 3.
    std::string form{Byte(kind), Byte(3)};
    form += PathNumberBytes(extraPaths->size());
    form += Byte(static_cast<int>(commandList.size()) - first + 1);
    form.append(digits);
    return Accept(code, form);
}

int CTQ40K::EncodeRepeatVoice(int line, std::string_view text, std::string& code)
{
    // Nine characters mean at least one between the brackets.
    if (text.size() < kShortestRepeatVoice || !BeginsWithKeyword(text, "repeat"))
        return 0;
    if (text[6] != '(' || text.back() != ')') {
        compiler->AddError(line, "Syntax Error: Repeat format should be 'repeat(Voicename)'");
        return 0;
    }
    std::string_view voices = text.substr(7, text.size() - 8);
    // Unlike n*, this adds no records or paths: repeat(A+B) becomes byte 34, the character 1 and
    // A>,<B, while a single voice has the character 0.
    std::string form{Byte(34), voices.find('+') != std::string_view::npos ? '1' : '0'};
    for (char c : voices) {
        if (c == '+')
            form += ">,<";
        else
            form += c;
    }
    return Accept(code, form);
}

} // namespace lubrik
