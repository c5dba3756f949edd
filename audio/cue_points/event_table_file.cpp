/*
 * Writes event cues as a counted list of frame and code pairs and parses such a list back. The
 * reader takes its numbers through NextNumber, which moves a shared position forward, so count,
 * frame and code must be read in that order. A number that fails to parse ends the reading without
 * a result.
 */
#include "cue_points/event_table_file.h"

#include "messages/format.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace vawen {
namespace {

// The next whitespace-separated decimal number, optionally signed.
std::optional<int> NextNumber(std::string_view text, size_t& at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const char* end = text.data() + text.size();
    // Unsigned because the sign is already consumed: from_chars then refuses a second one, as in
    // "--5".
    unsigned magnitude = 0;
    auto [stop, error] = std::from_chars(text.data() + at, end, magnitude);
    // "12x" fails for its tail, and -2147483648 because its magnitude exceeds INT_MAX.
    if (error != std::errc() || magnitude > INT_MAX || (stop < end && !std::isspace(static_cast<unsigned char>(*stop))))
        return std::nullopt;
    at = static_cast<size_t>(stop - text.data());
    return negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

} // namespace

std::string EventTableFileText(const std::vector<CueRecord>& cues)
{
    // Collected first, because the count that precedes the lines is known only after the loop.
    std::string lines;
    int count = 0;
    for (const CueRecord& cue : cues) {
        if (!cue.event)
            continue;
        lines += Format("%d %d\n", cue.frame, cue.code);
        ++count;
    }
    return Format("%d\n", count) + lines;
}

std::optional<std::vector<EventFrame>> ReadEventTableFile(std::string_view text)
{
    size_t at = 0;
    std::optional<int> count = NextNumber(text, at);
    if (!count || *count < 0)
        return std::nullopt;
    std::vector<EventFrame> events;
    for (int i = 0; i < *count; ++i) {
        std::optional<int> frame = NextNumber(text, at);
        std::optional<int> code = frame ? NextNumber(text, at) : std::nullopt;
        if (!code)
            return std::nullopt;
        // A dropped pair still uses up one of the count: "2 3 0 9 4" yields only frame 9 with code
        // 4.
        if (*code >= 1 && *code <= 15)
            events.push_back({*frame, *code});
    }
    return events;
}

} // namespace vawen
