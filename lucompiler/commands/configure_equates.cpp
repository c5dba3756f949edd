/*
 * Writes the configuration values held in the compile context as EQU lines, each setting
 * independently of the others; a debounce or infrared mode outside its range gets no line.
 */
#include "commands/configure_equates.h"

#include "compiler/compile_context.h"
#include "output/text_output.h"

namespace lubrik {

void EmitConfigureEquates(TextOutput& out)
{
    static constexpr std::string_view kDebounce[] = {"#0000b", "#0011b", "#0101b", "#0111b",
                                                     "#1001b", "#1011b", "#1101b", "#1111b"};
    const CompileContext& context = Context();
    if (context.command.pauseMelody)
        out << "@_pausemld_@\tequ\t#1\n";
    // The range test guards the table index. Values 1 to 7 become twice the value plus one, so 3
    // gives #0111b, while 0 gives #0000b.
    if (context.debounce >= 0 && context.debounce <= 7)
        out << "deboc\tequ\t" << kDebounce[context.debounce] << "\n";
    // Only the older [CONFIGURE] takes an IR speed; without one it is slow.
    if (context.familyCode != 12 && context.familyCode != 13 && context.familyCode != 16)
        out << (context.irSpeed == 1 ? "\tIR_SPEED_FAST\tEQU\t1\n" : "\tIR_SPEED_SLOW\tEQU\t1\n");
    // Mode 3 defines the names of modes 1 and 2 together, but its _RX_DATA is #0100B where mode 2
    // has #1000B.
    switch (context.irMode) {
    case 0:
        out << "\tIR_MODE\tEQU\t#0000B\n";
        break;
    case 1:
        out << "\tIR_Transmit\tEQU\t1\n\tIR_MODE\tEQU\t#1000B\n";
        break;
    case 2:
        out << "\tIR_Receive\tEQU\t1\n\tIR_MODE\tEQU\t#0000B\n\t_RX_DATA\tEQU\t#1000B\n";
        break;
    case 3:
        out << "\tIR_Transmit\tEQU\t1\n\tIR_Receive\tEQU\t1\n\tIR_MODE\tEQU\t#1000B\n\t_RX_DATA\tEQU\t#0100B\n";
        break;
    default:
        break;
    }
}

} // namespace lubrik
