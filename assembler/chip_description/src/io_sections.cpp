// [IO_LIST] and [IOBIT_LIST]: the names of the chip's I/O registers and of
// their bits. They are the first names of the description, so a register's
// number is its code minus one and the debugger finds both by position.
#include "enumeration_class.h"
#include "numbers/parse_number.h"
#include "platform/no_case.h"
#include "sym_compilation.h"
#include "sym_text.h"

#include <optional>
#include <set>

namespace assembler::sym {
namespace {

constexpr std::uint32_t kHighestBit = 15; // a bit value keeps its low bit in 4 bits

std::optional<std::uint32_t> BitNumber(std::string_view text)
{
    std::uint32_t bit = 0;
    if (!ParseNumber(text, bit, false) || bit > kHighestBit)
        return std::nullopt;
    return bit;
}

} // namespace

void CompileIoListSection(SymCompilation& c, const std::vector<std::string>& lines)
{
    std::vector<std::string_view> slots;
    std::set<std::string> seen;
    int lineNumber = 0;
    for (const std::string& raw : lines) {
        c.report.SetPlace("IO_LIST", ++lineNumber);
        std::vector<std::string_view> items = SplitAll(Trim(raw), ",");
        for (size_t i = 0; i < items.size(); ++i) {
            // Only an empty item followed by a comma holds a place.
            if (items[i].empty() && i + 1 == items.size())
                continue;
            std::string upper = platform::ToUpperAscii(items[i]);
            if (!items[i].empty() && seen.count(upper)) {
                c.report.Item(items[i], "redefined");
                continue;
            }
            if (!EnumerationFits(c, slots.size() + 1, 0)) {
                c.report.Item(items[i].empty() ? std::string_view(",") : items[i], "too much");
                continue;
            }
            if (!items[i].empty())
                seen.insert(upper);
            slots.push_back(items[i]);
        }
    }
    if (slots.empty())
        return;
    DefineEnumeration(c, "IO_LIST", slots);
    c.ioRegisterCount = static_cast<std::uint32_t>(seen.size());
}

void CompileIoBitSection(SymCompilation& c, const std::vector<std::string>& lines)
{
    std::vector<std::string_view> slots;
    std::vector<std::uint32_t> values;
    std::set<std::string> seen;
    int lineNumber = 0;
    for (const std::string& raw : lines) {
        c.report.SetPlace("IOBIT_LIST", ++lineNumber);
        SplitField sides = SplitSymField(Trim(raw), "=");
        if (!sides.found)
            continue;
        if (sides.left.empty()) {
            c.report.Item("=", "loss");
            continue;
        }
        SplitField registerAndBits = SplitSymField(sides.right, ".");
        if (!registerAndBits.found || registerAndBits.left.empty()) {
            c.report.Item(".", "loss");
            continue;
        }
        int registerName = c.names.Find(registerAndBits.left);
        if (registerName < 0 || static_cast<std::uint32_t>(registerName) >= c.ioRegisterCount) {
            c.report.Item(registerAndBits.left, "unknown");
            continue;
        }
        SplitField bits = SplitSymField(registerAndBits.right, "~");
        std::optional<std::uint32_t> lo = BitNumber(bits.left);
        std::optional<std::uint32_t> hi = bits.found ? BitNumber(bits.right) : lo;
        if (!lo || !hi) {
            c.report.Item(sides.right, "fail");
            continue;
        }
        if (*hi < *lo)
            std::swap(lo, hi);
        // A bit name that equals any earlier name would break the order the
        // debugger relies on (registers, then their bits).
        std::string upper = platform::ToUpperAscii(sides.left);
        if (c.names.Find(sides.left) >= 0 || seen.count(upper)) {
            c.report.Item(sides.left, "redefined");
            continue;
        }
        if (!EnumerationFits(c, slots.size() + 1, 4 * (values.size() + 1))) {
            c.report.Item(sides.left, "too much");
            continue;
        }
        seen.insert(upper);
        std::uint32_t registerNumber = c.names[registerName].codes.front() - 1u;
        slots.push_back(sides.left);
        values.push_back(registerNumber | *lo << 16 | (*hi - *lo) << 20);
    }
    if (!slots.empty())
        DefineEnumeration(c, "IOBIT_LIST", slots);
    c.ioBitOffset = static_cast<std::uint32_t>(c.program.Size());
    for (std::uint32_t value : values)
        c.program.U32(value);
    c.ioBitCount = static_cast<std::uint32_t>(values.size());
}

} // namespace assembler::sym
