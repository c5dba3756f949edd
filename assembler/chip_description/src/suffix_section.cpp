// [FUNC_$]: label-suffix entries, "X = KU, shift, mask".
#include "numbers/parse_number.h"
#include "sym_compilation.h"
#include "sym_text.h"

#include <cctype>
#include <optional>

namespace assembler::sym {
namespace {

// K: which label classes take the suffix (bits 0-2: 1 code, 2 data, 4 constant).
// U: in which statements (16 instruction, 32 data definition).
std::optional<std::uint16_t> SuffixFlags(std::string_view ku)
{
    // KU is one K letter and one U letter, in either case. A pair of another length or with an
    // unknown letter gives no value, which the caller reports as "unknown".
    if (ku.size() != 2)
        return std::nullopt;
    std::uint16_t k = 0, u = 0;
    switch (std::toupper(static_cast<unsigned char>(ku[0]))) {
    case 'A': k = 7; break;
    case 'L': k = 1; break;
    case 'R': k = 2; break;
    default: return std::nullopt;
    }
    switch (std::toupper(static_cast<unsigned char>(ku[1]))) {
    case 'A': u = 48; break;
    case 'C': u = 16; break;
    case 'D': u = 32; break;
    default: return std::nullopt;
    }
    // The two halves use separate bits, so OR joins them without loss: "AC" gives 7 | 16 = 23 and
    // "LD" gives 1 | 32 = 33.
    return static_cast<std::uint16_t>(k | u);
}

} // namespace

void CompileSuffixSection(SymCompilation& c, const std::vector<std::string>& lines)
{
    int lineNumber = 0;
    for (const std::string& raw : lines) {
        // Counted before any line is skipped, so the reported number stays that of the line in the
        // section.
        c.report.SetPlace("FUNC_$", ++lineNumber);
        std::string_view line = Trim(raw);
        SplitField sides = SplitSymField(line, "=");
        // Blank lines and others without '=' are passed over without a message.
        if (!sides.found)
            continue;
        if (sides.left.empty()) {
            c.report.Item("=", "loss");
            continue;
        }
        if (sides.left.size() != 1 || !std::isalpha(static_cast<unsigned char>(sides.left[0]))) {
            c.report.Item(sides.left, "error");
            continue;
        }
        // Two cuts part the right side: "AC, 8, 3" first gives "AC" and "8, 3", then "8" and "3".
        // A further comma would stay in the mask text.
        SplitField ku = SplitSymField(sides.right, ",");
        SplitField shiftAndMask = SplitSymField(ku.right, ",");
        if (!ku.found || ku.left.empty() || !shiftAndMask.found || shiftAndMask.left.empty()) {
            c.report.Item(",", "loss");
            continue;
        }
        std::optional<std::uint16_t> flags = SuffixFlags(ku.left);
        if (!flags) {
            c.report.Item(ku.left, "unknown");
            continue;
        }
        std::uint32_t shift = 0, mask = 0;
        // The assembler shifts a 32-bit value by it.
        if (!ParseNumber(shiftAndMask.left, shift, false) || shift > 31) {
            c.report.Item(shiftAndMask.left, "fail");
            continue;
        }
        if (!ParseNumber(shiftAndMask.right, mask, false)) {
            c.report.Item(shiftAndMask.right, "fail");
            continue;
        }
        // Tested after the fields, so a faulty line gets its own message and uses no entry. Once
        // the table is full, further good lines are reported and dropped.
        if (c.suffixes.size() >= kMaxSuffixEntries) {
            c.report.Item(line, "too much");
            continue;
        }
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(sides.left[0])));
        c.suffixes.push_back({static_cast<std::uint8_t>(letter), static_cast<std::uint8_t>(shift), *flags, mask});
    }
}

} // namespace assembler::sym
