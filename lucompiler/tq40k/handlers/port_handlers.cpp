// Port pattern tests, port outputs and the moves between ports and variables.
#include "commands/port_output_code.h"
#include "output/text_output.h"
#include "tq40k/handlers/handler_support.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {
namespace {

// RAM page of port Pn in nibble n: P0 to P3 on page 2, P4 and P5 on 7, P6 and P7 on 4.
constexpr uint32_t kPortPages = 0x44772222;

int PortPage(std::string_view port)
{
    // The digit after the P picks the nibble: P5 shifts the table by 20 bits and gives page 7, P6
    // shifts by 24 and gives page 4. A one-character name counts as port 0, and a character
    // outside 0 to 7 gives the unknown page.
    int number = port.size() > 1 ? port[1] - '0' : 0;
    return number >= 0 && number <= 7 ? static_cast<int>((kPortPages >> (4 * number)) & 15) : kUnknownPage;
}

// Pn.b?H:target or Pn.b?L:target.
void WritePinTest(std::string_view port, std::string_view rest, TextOutput& out)
{
    size_t dot = port.find('.');
    // The digit after the dot is the bit number, so P1.2 has mask 4. The caller sends only ports
    // with a dot here; nothing after the dot means bit 0.
    const int mask = 1 << ((dot + 1 < port.size() ? port[dot + 1] - '0' : 0) & 3);
    const bool high = !rest.empty() && rest[0] == 'H';
    // Two characters are skipped, the level and the separator after it, which leaves the target.
    rest = rest.size() > 2 ? rest.substr(2) : std::string_view();
    std::string_view target = TargetName(NextField(rest));
    out << "\tPAGE1\n\tMOV\tTEMP4\t" << Nib(mask) << "\n\tMOV\tA\t" << port.substr(0, dot) << "\n\tAND\tA\tTEMP4\n";
    // The masked port value is compared with the mask itself and not with 1, because the bit stays
    // in its place: for bit 2, high is 4.
    out << "\tCAJE\t" << (high ? Nib(mask) : Nib(0)) << "\t@@_" << target << "\n";
}

// Pn?[s/s/s/s]: one compare per reachable entry; D pins take the entry's bits.
void WritePatternTest(std::string_view port, std::string_view rest, TextOutput& out)
{
    std::string_view states = NextField(rest);
    // One state character per pin is needed; any other length writes nothing.
    if (states.size() != 4)
        return;
    std::string care = "1111";
    int dontCarePins = 0;
    for (size_t i = 0; i < 4; ++i) {
        // An X pin gets a 0 in the care mask, and its bit in the value is written as 0 below.
        if (states[i] == 'X')
            care[i] = '0';
        if (states[i] == 'D')
            ++dontCarePins;
    }
    // Each D pin doubles the entries: two of them make four. References beyond that number are
    // passed over.
    const size_t entries = size_t{1} << dontCarePins;
    size_t entry = 0;
    ForEachCountedReference(rest, [&](std::string_view reference) {
        if (entry < entries && reference != "P/") {
            std::string value(states);
            size_t bits = entry;
            // Going from the last character to the first gives the last D the lowest bit of the
            // entry number. For D1DX, entry 2 is binary 10, so the value is 1100 and the care mask
            // 1110.
            for (size_t i = 4; i-- > 0;) {
                if (value[i] == 'X') {
                    value[i] = '0';
                } else if (value[i] == 'D') {
                    value[i] = (bits & 1) ? '1' : '0';
                    bits >>= 1;
                }
            }
            out << "\tPn_Data_LABEL\t" << port << ",#" << value << "B,#" << care << "B,@@_" << TargetName(reference)
                << "\n";
        }
        // Entries with "P/" are counted too, since the position of a reference decides its pin
        // pattern.
        ++entry;
    });
}

} // namespace

void CTQ40K::OnPortPatternTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view port = NextField(rest);
    if (port.find('.') != std::string_view::npos)
        WritePinTest(port, rest, out);
    else
        WritePatternTest(port, rest, out);
    SetCurrentRamPage(1);
}

void CTQ40K::OnPortOutput(std::string_view code, TextOutput& out)
{
    EmitPortOutputCode(code, kPortPages, out);
}

void CTQ40K::OnReadPort(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string variable(NextField(rest));
    std::string_view port = NextField(rest);
    out << "\tMOV\tA\t" << port << "\n";
    // The variable must be renamed before its line is written: M20 becomes M4, with the page one
    // above the base recorded.
    MapVariableToPage(variable);
    out << "\tMOV\t" << variable << "\tA\n";
}

void CTQ40K::OnWritePort(std::string_view code, TextOutput& out)
{
    // The encoder's length byte counts two bytes more than follow it.
    std::string_view rest = code.size() > 2 ? code.substr(2) : std::string_view();
    std::string_view port = NextField(rest);
    std::string_view variable = NextField(rest);
    SetCurrentRamPage(PortPage(port));
    out << "\tPn_Mi\t" << port << "," << variable << "\n";
}

} // namespace lubrik
