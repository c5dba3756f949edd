// Handlers of the port commands: the input test of a pin or of a whole
// port against a pattern (kind 12), and the port output (kind 20).
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

#include <algorithm>

namespace lubrik {
namespace {

// Writes the assembly that tests a port and jumps, and that drives its pins. In both handlers a
// dot in the name selects the single-pin form; otherwise the whole port is handled, with patterns
// read from bit 3 down. An input test masks the pins that don't matter and writes one
// compare-and-jump for each target. An output fills a pair of registers, GO1 with the levels and
// GO2 with the pins to leave alone, and then the flash registers the pattern asks for.
constexpr size_t kPatternSize = 4; // bit 3 first

// "Pn.b": the port and the pattern of its pin.
int CutPin(std::string_view& port)
{
    // The caller must have found the dot already: without one, dot + 1 wraps to 0 and the first
    // letter would be read as the pin. The digit is read before port is cut, as the cut removes
    // it.
    const size_t dot = port.find('.');
    const int pin = dot + 1 < port.size() ? port[dot + 1] - '0' : -1;
    port = port.substr(0, dot);
    return BitPattern(pin);
}

} // namespace

void Tm3xGenerator::EmitPortInputTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view port = NextField(rest);
    if (port.find('.') != std::string_view::npos) {
        const int pin = CutPin(port);
        const std::string_view level = NextField(rest);
        const std::string_view target = JumpTargetName(NextField(rest));
        out << "\tPAGE1\n\tMOV\tTEMP4\t" << Nib(pin) << "\n\tMOV\tA\t" << port << "\n\tAND\tA\tTEMP4\n";
        // After the AND only the tested pin can be set, so high means equal to its pattern and low
        // means equal to 0.
        out << "\tCAJE\t" << (level == "H" ? Nib(pin) : Nib(0)) << "\t@@_" << target << "\n";
        return;
    }

    const std::string_view pattern = NextField(rest);
    if (pattern.size() != kPatternSize)
        return;
    // The pins marked X take no part: they are masked off and compare as 0.
    std::string tested = "1111";
    std::string value(pattern);
    // "1X0D" gives the mask "1011" and the value "100D". A D stays in the value until the loop
    // over the targets fills it in.
    for (size_t i = 0; i < kPatternSize; ++i)
        if (pattern[i] == 'X')
            tested[i] = value[i] = '0';
    if (tested == "1111")
        out << "\tMOV\tA\t" << port << "\n";
    else
        out << "\tPAGE1\n\tMOV\tTEMP4\t#" << tested << "B\n\tMOV\tA\t" << port << "\n\tAND\tA\tTEMP4\n";

    // The pins marked D form the index of the entry, the right-most bit 0.
    const size_t selectors = static_cast<size_t>(std::count(pattern.begin(), pattern.end(), 'D'));
    // Two D pins give four entries and no D gives one. Targets past that number are counted but
    // write nothing.
    const size_t entries = size_t{1} << selectors;
    size_t entry = 0;
    ForEachCountedReference(rest, [&](std::string_view reference) {
        // A "P/" entry writes no compare but still advances the count, so the targets behind it
        // keep their index.
        if (entry < entries && reference != "P/") {
            std::string compared = value;
            size_t bit = 0;
            // Runs from the right so that the last D takes bit 0: for "1XDD", entry 2 compares
            // with "1010".
            for (size_t i = kPatternSize; i-- > 0;)
                if (pattern[i] == 'D')
                    compared[i] = (entry >> bit++) & 1 ? '1' : '0';
            out << "\tCAJE\t#" << compared << "B\t@@_" << JumpTargetName(reference) << "\n";
        }
        ++entry;
    });
}

// The operand has three forms: a pin with its level, a number for the whole port, or '%' and a
// four-character pattern.
void Tm3xGenerator::EmitPortOutput(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view port = NextField(rest);
    const Page page(traits.outputPage);
    if (port.find('.') != std::string_view::npos) {
        const int pin = CutPin(port);
        out << page << "\n";
        out << "\tMOV\t" << port << "_GO1\t" << (rest == "1" ? Nib(pin) : Nib(0)) << "\n";
        // The complement names the pins to keep: for a pin pattern of 4 it is 11, so the other
        // three pins stay as they are.
        out << "\tMOV\t" << port << "_GO2\t" << Nib(15 - pin) << "\n";
        return;
    }
    if (!StartsWith(rest, "%")) {
        const int value = ParseNumber(rest);
        // A negative result writes nothing, and the test comes before the page selection so that
        // no half command is left.
        if (value < 0)
            return;
        out << page << "\n\tMOV\t" << port << "_GO1\t" << Nib(value) << "\n\tMOV\t" << port << "_GO2\t#0000B\n";
        return;
    }

    const std::string_view pattern = rest.substr(1);
    if (pattern.size() != kPatternSize)
        return;
    // X and the flash letters keep their pins, 1 drives high, anything else low.
    int keep = 0;
    int drive = 0;
    for (size_t i = 0; i < kPatternSize; ++i) {
        const int bit = 8 >> i;
        const char c = pattern[i];
        const bool flashes = std::any_of(traits.flashRegisters.begin(), traits.flashRegisters.end(),
                                         [c](const FlashRegister& r) { return r.letter == c; });
        if (c == 'X' || flashes)
            keep |= bit;
        else if (c == '1')
            drive |= bit;
    }
    // "%1X0X" gives a drive of 8 and a keep of 5: bit 3 goes high, bit 1 low, and bits 2 and 0 are
    // left alone.
    out << page << "\n\tMOV\t" << port << "_GO1\t" << Nib(drive) << "\n\tMOV\t" << port << "_GO2\t" << Nib(keep)
        << "\n";
    const std::string_view flashing = traits.flashTargetPort.empty() ? port : traits.flashTargetPort;
    for (const FlashRegister& flash : traits.flashRegisters) {
        int bits = 0;
        for (size_t i = 0; i < kPatternSize; ++i)
            if (pattern[i] == flash.letter)
                bits |= 8 >> i;
        // A register whose letter is not in the pattern is not written, so its value stays. The
        // writes rely on the output page selected above.
        if (bits != 0)
            out << "\tMOV\t" << flashing << flash.suffix << "\t" << Nib(bits) << "\n";
    }
}

} // namespace lubrik
