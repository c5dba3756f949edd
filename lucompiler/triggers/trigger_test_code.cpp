/*
 * Turns a key number into one macro line by finding the pins the key is wired to.
 * EmitTriggerTestCode unpacks the record and asks ChooseLayout for ports and masks, which come
 * from the pin count and the numbers of direct and scan keys in the compile context. Scan keys
 * take the low numbers and direct keys follow them. Choosing a layout can also change the
 * context's key mode or the current RAM page, so it is more than a lookup.
 */
#include "triggers/trigger_test_code.h"

#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "tq40k/handlers/ram_page.h"
#include "triggers/nibble_literals.h"

#include <string>

namespace lubrik {
namespace {

// Picks the literal with a single bit set: bits 0 to 3 use entries 1, 2, 4 and 8, and higher
// numbers wrap round.
std::string Mask(int bit, bool lowerCase)
{
    std::string mask(NibbleLiterals[1 << (bit & 3)]);
    if (lowerCase)
        mask.back() = 'b';
    return mask;
}

struct TriggerLine {
    std::string ports; // each followed by ','
    std::string masks; // separated by ','
    bool scanKey = false;
};

// A key of the scan matrix on templates other than the 8-pin ones.
TriggerLine ScanKey(int k, bool lowerCase, int row)
{
    std::string first = k / 32 >= 1 ? "P6," : "P1,";
    std::string second = (k / 16) % 2 == 0 ? "P2," : "P3,";
    // For k = 20 the ports are P1 and P3 and the column is 0; the caller supplies the row.
    return {first + second, Mask(row, lowerCase) + "," + Mask(k % 4, lowerCase), true};
}

TriggerLine ScanKeyOn8Pins(int k)
{
    return {"P2,P3,", Mask(k / 4, false) + "," + Mask(k % 4, false), true};
}

TriggerLine DirectKey(std::string_view port, int bit, bool lowerCase)
{
    return {std::string(port) + ",", Mask(bit, lowerCase), false};
}

// Answers false where the key has no pin (more direct keys than the ports hold).
bool ChooseLayout(int n, int pins, int direct, int scan, TriggerLine& line)
{
    static constexpr std::string_view kDirectPorts[] = {"P1", "P2", "P3", "P6"};
    static constexpr std::string_view kMixedPorts[] = {"P2", "P3", "P6", "P1"};
    const int k = n - 1;
    CompileContext& context = Context();
    const bool mixed = direct != 0 && scan != 0;

    if (scan > 16 && pins != 8) {
        const bool lower = true;
        if (n <= scan || direct == 0) {
            if (mixed)
                context.command.keyMode = 0;
            line = ScanKey(k, lower, (k / 4) % 4);
            return true;
        }
        // With 20 scan keys the base is 1, so key 21 gets position 2, which is P3 bit 1.
        int base = scan == 34 ? 6 : scan == 35 ? 7 : scan == 36 ? 8 : (scan + 3) / 4 - 4;
        int position = base + n - scan;
        if (position < 1 || position > 8)
            return false;
        context.command.keyMode = 1;
        line = DirectKey(position <= 4 ? "P3" : "P6", (position - 1) % 4, lower);
        return true;
    }
    if (mixed) {
        if (n <= scan) {
            line = pins == 8 ? ScanKeyOn8Pins(k) : ScanKey(k, false, k / 4);
            return true;
        }
        // Direct keys start after the positions taken by the rows: 8 scan keys fill two rows, so
        // key 9 has position 3, P2 bit 2.
        int position = n - scan + (scan + 3) / 4;
        if (pins == 8) {
            line = DirectKey("P3", (position - 1) % 4, false);
            return (position - 1) / 4 == 0;
        }
        if ((position - 1) / 4 > 3)
            return false;
        line = DirectKey(kMixedPorts[(position - 1) / 4], (position - 1) % 4, true);
        return true;
    }
    if (scan != 0) {
        line = pins == 8 ? ScanKeyOn8Pins(k) : ScanKey(k, false, k / 4);
    } else {
        int group = k / 4;
        if (group > (pins == 8 ? 1 : 3))
            return false;
        line = DirectKey(pins == 8 ? kMixedPorts[group] : kDirectPorts[group], k % 4, false);
    }
    // Reached only for a single kind of key outside the large matrix; the branches above return
    // without touching the page.
    SetCurrentRamPage(1);
    return true;
}

} // namespace

void EmitTriggerTestCode(std::string_view data, TextOutput& out)
{
    if (data.size() < 3)
        return;
    const int n = static_cast<unsigned char>(data[0]);
    const char level = data[1] == 2 ? 'H' : 'L';
    // Skips the three leading bytes; the name ends at the first NUL or at the end of the data.
    std::string_view path = data.substr(3);
    path = path.substr(0, path.find('\0'));

    const CompileContext& context = Context();
    TriggerLine line;
    // A key beyond every pin (the 24-pin template with more than sixteen
    // direct keys) has nothing to read; no line is better than a wrong pin.
    if (n < 1 || !ChooseLayout(n, context.model.ioPinCount, context.directKeyCount, context.scanKeyCount, line))
        return;
    out << "\tTrn?" << std::string(1, level) << (line.scanKey ? "_LABEL_S\t" : "_LABEL\t") << line.ports
        << line.masks << ",@@_" << path << "\n";
}

} // namespace lubrik
