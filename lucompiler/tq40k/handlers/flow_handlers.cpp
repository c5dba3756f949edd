// Input-state switches, jumps, labels, END, random tests and switches, and
// the key test.
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "tq40k/handlers/handler_support.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {

void CTQ40K::OnInputState(std::string_view code, TextOutput& out)
{
    std::string_view state = Operand(code);
    out << "\tPAGE1\t\n";
    // The state is written as a pair of symbols made from its name: for KEYS, TrigState1 takes
    // KEYS1 and TrigState2 takes KEYS2.
    out << "\tMOV\tTrigState1\t" << state << "1\n";
    out << "\tMOV\tTrigState2\t" << state << "2\n";
    SetCurrentRamPage(1);
}

void CTQ40K::OnJump(std::string_view code, TextOutput& out)
{
    out << "\tJMP\t@@_" << Operand(code) << "\n";
    SetCurrentRamPage(kUnknownPage);
}

void CTQ40K::OnJumpLabel(std::string_view code, TextOutput& out)
{
    OnJump(code, out);
}

void CTQ40K::OnLocate(std::string_view code, TextOutput& out)
{
    out << "@@_" << Operand(code) << ":\n";
    // A label can be reached by jumps from places with different pages selected, so the page
    // recorded from the lines above it says nothing about the code below.
    SetCurrentRamPage(kUnknownPage);
}

void CTQ40K::OnEnd(std::string_view, TextOutput& out)
{
    out << "\tJMP\t@@SCANKEY1\n";
    SetCurrentRamPage(kUnknownPage);
}

void CTQ40K::OnRandomTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view generatorDigit = NextField(rest);
    std::string value(NextField(rest));
    std::string_view target = TargetName(NextField(rest));
    // A value that begins with M is a variable: it is renamed to its number within its page, and
    // that page becomes the current one. Any other value goes into the Data form as written, with
    // page 2 recorded.
    if (!value.empty() && value[0] == 'M') {
        MapVariableToPage(value);
        out << "\tRAND?Mi_Label\tRand" << generatorDigit << "," << value << ",@@_" << target << "\n";
    } else {
        SetCurrentRamPage(2);
        out << "\tRAND?Data_Label\tRand" << generatorDigit << "," << value << ",@@_" << target << "\n";
    }
}

void CTQ40K::OnRandomSwitch(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view generatorDigit = NextField(rest);
    SetCurrentRamPage(2);
    out << "\tSwitch_Rand\tRand" << generatorDigit << ",";
    bool first = true;
    // A "P/" reference still gets its comma, so that later targets keep their positions: A, P/, C
    // is written as @@_A,,@@_C. Dropping the empty place would shift C to the second random value.
    ForEachCountedReference(rest, [&](std::string_view reference) {
        if (!first)
            out << ",";
        first = false;
        if (reference != "P/")
            out << "@@_" << TargetName(reference);
    });
    out << "\n";
}

namespace {

// Reads the key port of group `group` into A.
void ReadKeyPort(int group, TextOutput& out)
{
    const CompileContext& context = Context();
    const int pins = context.model.ioPinCount;
    // Key mode 0 reads the keys as a scan matrix; other modes read the group's port directly.
    const bool scanMatrix = context.command.keyMode == 0;
    // Scan keys: drive the group's scan line, then read the return lines.
    auto driveScanLine = [&](std::string_view port, std::string_view readPort) {
        // One bit per group selects the scan line, so group 2 drives 4. It is combined with the
        // port's STATE variable by OR, which keeps the output bits already set there.
        out << "\tPAGE0\n\tMOV\tA\t" << Nib(1 << (group & 3)) << "\n";
        out << "\tOR\tA\t" << port << "STATE\n\tMOV\t" << port << "\tA\n";
        out << "\tMOV\tA\tMRX\n\tMOV\t" << port << "S\tA\n\tMOV\tA\t#1111B\n\tMOV\t" << port << "S\tA\n";
        out << "\tMOV\tA\t" << readPort << "\n\tPAGE1\n";
    };
    // The pin count decides which ports carry the keys. Each branch that writes anything ends on
    // page 1, which OnKeyTest relies on when it records the page.
    if (pins >= 12) {
        static constexpr std::string_view kPorts[] = {"P1", "P2", "P3", "P6"};
        if (scanMatrix)
            driveScanLine("P2", "P1");
        else
            out << "\tPAGE1\n\tMOV\tA\t" << (group >= 0 && group < 4 ? kPorts[group] : "P?") << "\n";
    } else if (pins == 8) {
        if (scanMatrix)
            driveScanLine("P3", "P2");
        else
            out << "\tPAGE1\n\tMOV\tA\t" << (group == 1 ? "P3" : "P2") << "\n";
    } else if (pins == 4) {
        // With four pins P2 is read whatever the group or key mode.
        out << "\tPAGE1\n\tMOV\tA\tP2\n";
    }
}

} // namespace

void CTQ40K::OnKeyTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    int key = 0;
    // Only the digits count, so a prefix before the key number is skipped: K12 gives 12.
    for (char c : NextField(rest))
        if (c >= '0' && c <= '9')
            key = key * 10 + (c - '0');
    std::string_view level = NextField(rest);
    std::string_view target = TargetName(NextField(rest));
    // Keys are numbered from 1; a missing number or 0 writes no test.
    if (key < 1)
        return;
    // Four keys share a port. Key 7 is group 1, bit 2, so its mask is 4.
    const int group = (key - 1) / 4;
    const int bit = (key - 1) % 4;
    ReadKeyPort(group, out);
    out << "\tMOV\tTEMP4\t" << Nib(1 << (bit & 3)) << "\n\tAND\tA\tTEMP4\n";
    // After the AND, A holds either the mask or 0. For key 7 the jump is taken at 4 when level is
    // H, and at 0 for another level.
    out << "\tCAJE\t" << (level == "H" ? Nib(1 << (bit & 3)) : Nib(0)) << "\t@@_" << target << "\n";
    SetCurrentRamPage(1);
}

} // namespace lubrik
