/*
 * Builds the contents of pages from plain inputs: register groups from a layout text, tone samples
 * for the plot, a 256-byte hex dump and the run statistics. The functions share no state and can
 * be called in any order.
 */
#include "memdump_tab_bar/page_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace views {
namespace {

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

// Each line is a group of comma-separated names. Blank names and lines without names are skipped,
// so "A, B", an empty line and " ,C" give the groups A, B and C alone.
std::vector<std::vector<std::string>> ParseRegisterGroups(std::string_view layout)
{
    std::vector<std::vector<std::string>> groups;
    while (!layout.empty()) {
        // Taking the smaller of npos and the size makes the last line end at the text's end, and
        // remove_prefix never goes past it.
        const size_t end = std::min(layout.find('\n'), layout.size());
        std::string_view line = layout.substr(0, end);
        layout.remove_prefix(std::min(end + 1, layout.size()));
        std::vector<std::string> names;
        while (!line.empty()) {
            const size_t comma = std::min(line.find(','), line.size());
            if (const std::string_view name = Trimmed(line.substr(0, comma)); !name.empty())
                names.emplace_back(name);
            line.remove_prefix(std::min(comma + 1, line.size()));
        }
        if (!names.empty())
            groups.push_back(std::move(names));
    }
    return groups;
}

std::vector<ToneSample> ToneSamples()
{
    constexpr double kStep = 1.6e-5, kSpan = 0.01, kLowHz = 697, kHighHz = 1209, kHighWeight = 1.6;
    std::vector<ToneSample> samples;
    // 0.01 / 1.6e-5 is 625, and the loop includes both ends, so there are 626 samples.
    const int count = static_cast<int>(std::lround(kSpan / kStep));
    for (int x = 0; x <= count; ++x) {
        const double t = x * kStep;
        const double low = std::sin(2 * std::numbers::pi * kLowHz * t);
        const double high = std::sin(2 * std::numbers::pi * kHighHz * t);
        samples.push_back({x, low, high, low + kHighWeight * high});
    }
    return samples;
}

std::string SampleDump(const PageAccessor& accessor)
{
    std::string text;
    for (unsigned line = 0; line < 16; ++line) {
        unsigned bytes[16] = {};
        // Without an accessor the bytes stay 0 and the dump still has its 16 rows.
        for (unsigned i = 0; i < 16 && accessor; ++i) {
            std::int32_t value = 0, operation = kPageRead;
            accessor(line * 16 + i, &value, &operation);
            bytes[i] = static_cast<unsigned>(value) & 0xFF;
        }
        char row[80];
        std::snprintf(row, sizeof row,
                      " %04X : %02X %02X %02X %02X %02X %02X %02X %02X - %02X %02X %02X %02X %02X %02X %02X %02X",
                      line * 16, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                      bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
        if (line)
            text += '\n';
        text += row;
    }
    return text;
}

std::vector<std::string> RunStatisticsLines(const RunStatistics& figures)
{
    char line[96];
    std::vector<std::string> lines;
    std::snprintf(line, sizeof line, " mS:  % 13ld     %30s", figures.simTimeMs, "");
    lines.emplace_back(line);
    std::snprintf(line, sizeof line, " Cyc/Sec: % 9ld     %30s", figures.cyclesPerSecond, "");
    lines.emplace_back(line);
    // The low 16 bits hold the count and the high 16 the position: 0x00100200 shows 16/512. A
    // count above 0x1000 leaves the line out, so callers get two or three lines.
    const std::uint32_t count = figures.tracePosition & 0xFFFF;
    if (count <= 0x1000) {
        std::snprintf(line, sizeof line, " Trace: % 5d/% 5d     %30s", static_cast<int>(figures.tracePosition >> 16),
                      static_cast<int>(count), "");
        lines.emplace_back(line);
    }
    return lines;
}

} // namespace views
