/*
 * Builds a script of a requested length from a fixed text per device family: a head with the
 * settings and shared paths, then numbered copies of a block of paths, then comment lines to fill
 * up. The texts are constant data; the writer walks through them with views and sends one line at
 * a time to the stream, so a longer script needs no larger buffer.
 */
#include "profile/lu_script_generator.h"

#include <vector>

namespace lubrik::workload {
namespace {

struct FamilyScript {
    std::string_view name;
    std::string_view head; // everything up to the first numbered path
    std::vector<std::string_view> unit; // '#' stands for the unit's number
};

// A unit may name only what the head or the same unit defines, since the number of units written
// varies. An input state lists one entry per key, so a new key count means changing IDLE and BUSY
// too.
const FamilyScript& ScriptOf(LuFamily family)
{
    // The head has 28 lines and the unit ten. IDLE names GREET0, COUNT0, LIGHT0 and ANSWER0, which
    // unit 0 defines, so a script needs at least 38 lines to define them.
    static const FamilyScript tq40k{
        "TQ40K",
        "[DEVICE]\nTQ40K12S\n[KEY]\nDIRECT=4\nDEBOUNCE=3\n[RANDOM]\nRAND0=3\nRAND1=1\n[FILES]\nHELLO.WAV\nBEEP.WAV\n"
        "[INPUT_STATES]\nIDLE:GREET0 COUNT0 LIGHT0 ANSWER0\nBUSY:X X X STOP\n"
        "[OUTPUT_STATES]\nLAMP_ON:P2.0=1\nLAMP_OFF:P2.0=0\n{BLINK}O:P2.1=1 DELAY(0.25) P2.1=0 DELAY(0.25)\n"
        "[WAVEMARK]\nE1:LAMP_ON\n[ASM]\nASM_FLASH:\n        PAGE2\n        MOV P2_GO1 #1111B\nEND_FLASH\n"
        "[PATHS]\nINIT:IDLE PPDAC EFLAG=1 M0=0 LAMP_OFF END\nSTOP:STOP_O LAMP_OFF IDLE\n",
        {
            "GREET#:BUSY HELLO.WAV DELAY(0.5) LAMP_OFF IDLE",
            "COUNT#:M0=M0+1 BEEP.WAV M0?4:RESET# IDLE",
            "RESET#:M0=0 2*BEEP.WAV FLASH IDLE",
            "LIGHT#:{BLINK}O 3*[LAMP_ON/DELAY(0.2)/LAMP_OFF/DELAY(0.2)] IDLE",
            "ANSWER#:RAND1?1:LUCKY# RAND0:[YES#/NO#/X/YES#]",
            "LUCKY#:TR1?H:GREET# HELLO.WAV BEEP.WAV LAMP_ON IDLE",
            "YES#:HELLO.WAV LOCATE_Y# LAMP_OFF IDLE",
            "NO#:BEEP.WAV M0:[YES#/X/LUCKY#] IDLE",
            "\t& LAMP_ON JUMP_Y#\t; back to YES#",
            "; unit #",
        }};
    // Six direct keys, hence six entries in each input state. INIT sets the counter M10 to 0, and
    // COUNT#, RESET#, ANSWER# and NO# use it, so another variable has to be put in all of them.
    static const FamilyScript tm380{
        "TM380",
        "[DEVICE]\nTM380S8\n[KEY]\nDIRECT=6\n[RANDOM]\nRAND0=3\nRAND1=1\nRAND2=7\n[FILES]\nHELLO.WAV\nBEEP.WAV\n"
        "[INPUT_STATES]\nIDLE:GREET0 COUNT0 LIGHT0 ANSWER0 X X\nBUSY:X X X STOP X X\n"
        "[OUTPUT_STATES]\nLAMP_ON:P3.0=1\nLAMP_OFF:P3.0=0\n{BLINK}O:P3.1=1 DELAY(0.25) P3.1=0 DELAY(0.25)\n"
        "[WAVEMARK]\nE1:LAMP_ON\n[ASM]\nASM_FLASH:\n\tPAGE3\n\tMOV\tA\t#1111B\n\tMOV\tM15\tA\nEND_FLASH\n"
        "[PATHS]\nINIT:IDLE M10=0 LAMP_OFF END\nSTOP:STOP_O LAMP_OFF IDLE\n",
        {
            "GREET#:BUSY HELLO.WAV DELAY(0.5) LAMP_OFF IDLE",
            "COUNT#:M10=M10+1 BEEP.WAV M10?4:RESET# IDLE",
            "RESET#:M10=0 2*BEEP.WAV FLASH IDLE",
            "LIGHT#:{BLINK}O 3*[LAMP_ON/DELAY(0.2)/LAMP_OFF/DELAY(0.2)] IDLE",
            "ANSWER#:RAND1?1:LUCKY# RAND2?M10:YES# RAND0:[YES#/NO#/X/YES#]",
            "LUCKY#:TR1?H:GREET# M1=P3 P2?[XX1X]:YES# LOCATE_A# HELLO.WAV P2.3?L:A# IDLE",
            "YES#:FREQ=4K HELLO.WAV P3=2 LAMP_OFF IDLE",
            "NO#:BEEP.WAV M10:[YES#/X/LUCKY#] P3=0 IDLE",
            "\t& LAMP_ON JUMP_A#\t; back to LUCKY#",
            "; unit #",
        }};
    // There is no [WAVEMARK] section and no RAND2, so ANSWER# branches on RAND0 and RAND1 alone.
    // INIT clears M1, which LUCKY# loads from P2, beside the counter M0.
    static const FamilyScript tm37{
        "TM37",
        "[DEVICE]\nTM37S6\n[KEY]\nDIRECT=4\n[RANDOM]\nRAND0=3\nRAND1=1\n[FILES]\nHELLO.WAV\nBEEP.WAV\n"
        "[INPUT_STATES]\nIDLE:GREET0 COUNT0 LIGHT0 ANSWER0\nBUSY:X X X STOP\n"
        "[OUTPUT_STATES]\nLAMP_ON:P3.0=1\nLAMP_OFF:P3.0=0\n{BLINK}O:P3.1=1 DELAY(0.25) P3.1=0 DELAY(0.25)\n"
        "[ASM]\nASM_FLASH:\n\tPAGE1\n\tMOV\tA\t#1111B\n\tMOV\tM5\tA\nEND_FLASH\n"
        "[PATHS]\nINIT:IDLE M0=0 M1=0 LAMP_OFF END\nSTOP:STOP_O LAMP_OFF IDLE\n",
        {
            "GREET#:BUSY HELLO.WAV DELAY(0.5) LAMP_OFF IDLE",
            "COUNT#:M0=M0+1 BEEP.WAV M0?4:RESET# IDLE",
            "RESET#:M0=0 2*BEEP.WAV FLASH IDLE",
            "LIGHT#:{BLINK}O 3*[LAMP_ON/DELAY(0.2)/LAMP_OFF/DELAY(0.2)] IDLE",
            "ANSWER#:RAND1?1:LUCKY# RAND0:[YES#/NO#/X/YES#]",
            "LUCKY#:TR1?H:GREET# M1=P2 M1(0)?1:YES# LOCATE_A# HELLO.WAV P2.3?L:A# IDLE",
            "YES#:HELLO.WAV P3=2 LAMP_OFF IDLE",
            "NO#:BEEP.WAV M0:[YES#/X/LUCKY#] P3=0 IDLE",
            "\t& LAMP_ON JUMP_A#\t; back to LUCKY#",
            "; unit #",
        }};
    // Five scan keys and two direct keys give seven entries per input state. The unit has an
    // eleventh line, TICKER#, which uses the head's {TICK}P path.
    static const FamilyScript tm383{
        "TM383",
        "[DEVICE]\nTM383S16\n[KEY]\nMIXEDKEY=1\nSCAN=5\nDIRECT=2\n[RANDOM]\nRAND0=3\nRAND1=1\nRAND2=7\n"
        "[FILES]\nHELLO.WAV\nBEEP.WAV\n"
        "[INPUT_STATES]\nIDLE:GREET0 COUNT0 LIGHT0 ANSWER0 X TICKER0 LUCKY0\nBUSY:X X X STOP X X X\n"
        "[OUTPUT_STATES]\nLAMP_ON:P4.0=1\nLAMP_OFF:P4.0=0\n{BLINK}O:P5=[XXXV] DELAY(0.25) P5=[XXX0] DELAY(0.25)\n"
        "[WAVEMARK]\nE1:LAMP_ON\n[ASM]\nASM_FLASH:\n\tPAGE3\n\tMOV\tA\t#1111B\n\tMOV\tM15\tA\nEND_FLASH\n"
        "[PATHS]\nINIT:IDLE M11=0 LAMP_OFF END\nSTOP:STOP_O LAMP_OFF IDLE\n"
        "{TICK}P:PAUSEMLD BEEP.WAV DELAY(0.1) CONTIMLD\n",
        {
            "GREET#:BUSY HELLO.WAV DELAY(0.5) LAMP_OFF IDLE",
            "COUNT#:M11=M11+1 BEEP.WAV M11?4:RESET# IDLE",
            "RESET#:M11=0 2*BEEP.WAV FLASH IDLE",
            "LIGHT#:{BLINK}O 3*[LAMP_ON/DELAY(0.2)/LAMP_OFF/DELAY(0.2)] IDLE",
            "ANSWER#:RAND1?1:LUCKY# RAND2?M11:YES# RAND0:[YES#/NO#/X/YES#]",
            "LUCKY#:TR6?H:GREET# TR2?L:NO# M1=P2 P3?[XX1X]:YES# LOCATE_A# HELLO.WAV P2.1?L:A# IDLE",
            "YES#:FREQ=6K HELLO.WAV P4=2 IDLE",
            "NO#:BEEP.WAV M11:[YES#/X/LUCKY#] P4=0 IDLE",
            "TICKER#:{TICK}P IDLE",
            "\t& LAMP_ON JUMP_A#\t; back to LUCKY#",
            "; unit #",
        }};
    switch (family) {
    case LuFamily::TQ40K:
        return tq40k;
    case LuFamily::TM37:
        return tm37;
    case LuFamily::TM380:
        return tm380;
    case LuFamily::TM383:
        return tm383;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point to a family without a case.
    return tq40k;
}

void WriteLine(std::ostream& out, std::string_view line, const std::string& number)
{
    // The line is a view passed by value, so cutting it leaves the stored script unchanged. With
    // number 3, "YES#:HELLO.WAV LOCATE_Y# LAMP_OFF IDLE" is written in the pieces "YES3",
    // ":HELLO.WAV LOCATE_Y3" and " LAMP_OFF IDLE".
    for (size_t hash; (hash = line.find('#')) != std::string_view::npos; line.remove_prefix(hash + 1))
        out << line.substr(0, hash) << number;
    out << line << "\r\n";
}

} // namespace

std::string_view FamilyName(LuFamily family)
{
    return ScriptOf(family).name;
}

void WriteLuScript(LuFamily family, int lines, std::ostream& out)
{
    const FamilyScript& script = ScriptOf(family);
    int written = 0;
    std::string_view head = script.head;
    // Each head line has to end in '\n', as text after the last one is not written. A small
    // `lines` cuts the head short, and 0 or less writes nothing.
    for (size_t end; written < lines && (end = head.find('\n')) != std::string_view::npos; ++written) {
        WriteLine(out, head.substr(0, end), {});
        head.remove_prefix(end + 1);
    }
    const int unitLines = static_cast<int>(script.unit.size());
    // For TQ40K and 100 lines: 28 of the head, units 0 to 6 with 70 lines, then two filler
    // comments.
    for (int unit = 0; written + unitLines <= lines; ++unit, written += unitLines)
        for (std::string_view line : script.unit)
            WriteLine(out, line, std::to_string(unit));
    // Whole units only, so that every name a unit uses is defined.
    for (; written < lines; ++written)
        out << "; end\r\n";
}

} // namespace lubrik::workload
