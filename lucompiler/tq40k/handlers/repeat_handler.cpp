// Repeat groups: n rounds of a body. A body's text is written once, aside,
// and copied for every round and every later group with the same codes in
// the same state: the groups of a script repeat few bodies.
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

#include <string>
#include <vector>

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

} // namespace

const CPath* CTQ40K::RepeatBodyOf(std::string_view code, int& times) const
{
    if (code.size() < 5 || !extraPaths || !commands)
        return nullptr;
    const int first = static_cast<unsigned char>(code[2]);
    const int second = static_cast<unsigned char>(code[3]);
    const int pathNumber = first == 255 ? second : first * 256 + second;
    times = DigitsValue(code.substr(5));
    if (pathNumber < 1 || pathNumber > static_cast<int>(extraPaths->size()) || times > 16)
        return nullptr;
    return &(*extraPaths)[pathNumber - 1];
}

bool CTQ40K::RepeatGroupKey(std::string_view code, std::string& key) const
{
    int times = 0;
    const CPath* body = RepeatBodyOf(code, times);
    if (!body)
        return false;
    // Unlike any code: a repeat's code holds 3 where the key holds 0.
    key.assign({code[0], '\0'}).append(code.substr(5)).push_back('\0');
    AppendWrittenTextKey(key, *commands, body->first, body->last);
    return true;
}

void CTQ40K::OnRepeat(std::string_view code, TextOutput& out)
{
    int times = 0;
    const CPath* found = RepeatBodyOf(code, times);
    if (!found)
        return;
    const CPath body = *found;
    SetCurrentRamPage(kUnknownPage);
    if (times != 1)
        SetCurrentRamPage(2);
    const WrittenText* text = nullptr;
    long lineEnds = -1; // before the round, once a round needs them
    for (int round = 0; round < times; ++round) {
        // A body that changes the key mode may read differently the next round.
        if (!text || text->keyModeAfter != text->keyModeBefore)
            text = &RepeatBodyTextOf(body);
        CopyWritten(*text, out, lineEnds);
    }
    if (times != 1)
        SetCurrentRamPage(2);
}

const WrittenText& CTQ40K::RepeatBodyTextOf(const CPath& body)
{
    std::string& key = repeatBodyKey;
    StartWrittenTextKey(key);
    AppendWrittenTextKey(key, *commands, body.first, body.last);
    if (const auto found = repeatBodyTexts.find(key); found != repeatBodyTexts.end())
        return found->second;
    // Not while commands are written aside: an entry may be being filled.
    if (repeatBodyTexts.size() >= kKeptBodyTexts && !asideInPlaceLines)
        repeatBodyTexts.clear();
    // Writing the body may add the texts of groups nested in it (and reuse
    // the key), which moves no entry.
    WrittenText& text = repeatBodyTexts[key];
    std::vector<std::string_view> codes;
    for (int number = body.first; number <= body.last && number <= static_cast<int>(commands->size()); ++number)
        codes.push_back((*commands)[number - 1].code);
    WriteAside(codes, text);
    return text;
}

} // namespace lubrik
