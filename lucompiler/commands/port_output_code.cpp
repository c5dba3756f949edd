/*
 * Turns an encoded port output command into assembly text. The payload is cut out by its count
 * byte and split at the first '@' into port and value, then the RAM page is settled, and last the
 * form is picked: one bit, pin states or a whole number. The selected page is kept in the shared
 * context, so calls have to come in the order in which their lines will run.
 */
#include "commands/port_output_code.h"

#include "output/text_output.h"
#include "reader/number_parsers.h"
#include "tq40k/handlers/ram_page.h"
#include "triggers/nibble_literals.h"

#include <string>

namespace lubrik {
namespace {

// Pin states, the first for the highest bit: five masks of the states.
void WritePinStates(std::string_view port, std::string_view states, TextOutput& out)
{
    int keep = 0, high = 0, fv = 0, fa = 0, fb = 0;
    bool inverted = false;
    for (size_t i = 0; i < states.size() && i < 4; ++i) {
        // The states 10XV give high 8, keep 3 and fv 1; a 0 sets no bit in any mask.
        const int bit = 1 << (3 - i);
        switch (states[i]) {
        case '1': high |= bit; break;
        case 'X': keep |= bit; break;
        case 'V': keep |= bit; fv |= bit; break;
        case '~': keep |= bit; fv |= bit; inverted = true; break;
        case 'A': keep |= bit; fa |= bit; break;
        case 'B': keep |= bit; fb |= bit; break;
        default: break;
        }
    }
    // A single ~ picks the _S macro for all the fv pins of the port.
    if (fv == 0)
        out << "\tPn_Data\t" << port << "," << Nib(high) << "," << Nib(keep) << "\n";
    else
        out << (inverted ? "\tPnFV_Data_S\t" : "\tPnFV_Data\t") << port << "," << Nib(high) << "," << Nib(keep)
            << "," << Nib(fv) << "\n";
    if (fa != 0)
        out << "\tMOV\t" << port << "_FV1\t" << Nib(fa) << "\n";
    if (fb != 0)
        out << "\tMOV\t" << port << "_FV2\t" << Nib(fb) << "\n";
}

} // namespace

void EmitPortOutputCode(std::string_view encoded, uint32_t portPages, TextOutput& out)
{
    if (encoded.size() < 2)
        return;
    std::string_view payload = encoded.substr(2, static_cast<unsigned char>(encoded[1]));
    const size_t at = payload.find('@');
    // At least two characters must stand before the '@', as the port's digit is read next.
    if (at == std::string_view::npos || at < 2)
        return;
    std::string_view port = payload.substr(0, at);
    std::string_view value = payload.substr(at + 1);
    const int portNumber = port[1] - '0';
    const int page = portNumber >= 0 && portNumber <= 7 ? static_cast<int>((portPages >> (4 * portNumber)) & 15)
                                                        : kUnknownPage;
    const bool pinStates = !value.empty() && value[0] == '%';
    // The output cells lie on the port's page, which the code before may not
    // have left selected; the pin-state macros select it themselves.
    if (page != kUnknownPage) {
        if (!pinStates && page != Context().currentPage)
            out << "\tPAGE" << std::to_string(page) << "\n";
        SetCurrentRamPage(page);
    }

    const size_t dot = port.find('.');
    if (dot != std::string_view::npos) {
        // P1.2=1 gives mask 4: _GO1 receives 4 and _GO2 receives 11, the other three bits, where
        // the whole-port form below writes zero.
        const int mask = 1 << ((port.size() > dot + 1 ? port[dot + 1] - '0' : 0) & 3);
        port = port.substr(0, dot);
        out << "\tMOV\t" << port << "_GO1\t" << (value == "1" ? Nib(mask) : Nib(0)) << "\n";
        out << "\tMOV\t" << port << "_GO2\t" << Nib(15 - mask) << "\n";
        return;
    }
    if (pinStates) {
        WritePinStates(port, value.substr(1), out);
        return;
    }
    out << "\tMOV\t" << port << "_GO1\t" << Nib(ParseNumberLiteral(value)) << "\n";
    out << "\tMOV\t" << port << "_GO2\t#0000B\n";
}

} // namespace lubrik
