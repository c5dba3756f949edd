// Kind 5: the test of a key input for high or low. The families wire their
// keys to different ports (the wiring rows of family_traits.cpp); the key
// type that CheckKeys kept chooses between reading the port and driving the
// scan group first.
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "compiler/compile_context.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

namespace lubrik {
namespace {

const KeyWiring* FindWiring(std::span<const KeyWiring> rows, int pins)
{
    for (const KeyWiring& row : rows)
        if (row.pins == KeyWiring::kAnyPins || row.pins == pins)
            return &row;
    return nullptr;
}

// The input number of "TRn"; 0 when there is none.
int InputNumber(std::string_view field)
{
    if (!StartsWith(field, "TR") || field.size() == 2 || field.size() > 4)
        return 0;
    int number = 0;
    for (char c : field.substr(2)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

void Tm3xGenerator::ReadKeyGroup(int group, bool direct, TextOutput& out)
{
    const KeyWiring* wiring = FindWiring(traits.keyWiring, Context().model.ioPinCount);
    if (!wiring)
        return;
    if (direct || wiring->drivePort.empty()) {
        std::string_view port = group >= 0 && group < 3 && !wiring->directPorts[group].empty()
                                    ? wiring->directPorts[group]
                                    : wiring->directPorts[0];
        out << "\tPAGE1\n\tMOV\tA\t" << port << "\n";
        return;
    }
    const std::string_view drive = wiring->drivePort;
    out << "\tPAGE0\n";
    out << "\tMOV\tA\t" << Nib(BitPattern(group)) << "\n";
    out << "\tOR\tA\t" << drive << "STATE\n";
    out << "\tMOV\t" << drive << "\tA\n";
    out << "\tMOV\tA\tMRX\n";
    out << "\tMOV\t" << drive << "S\tA\n";
    out << "\tMOV\tA\t#1111B\n";
    out << "\tMOV\t" << drive << "S\tA\n";
    out << "\tMOV\tA\t" << wiring->scanReadPort << "\n";
    out << "\tPAGE1\n";
}

void Tm3xGenerator::EmitTriggerInputTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    int input = InputNumber(NextField(rest));
    std::string_view level = NextField(rest);
    const std::string_view reference = NextField(rest);
    if (input < 1)
        return;

    // Mixed keys: the scanned keys come first, the direct keys after them
    // count from 1 again on their ports.
    bool direct = directKeys != 0;
    if (traits.mixedKeys && directKeys == 2) {
        const int scanned = Context().mixedScanKeyCount;
        direct = input > scanned;
        if (direct)
            input -= scanned;
    }
    const int group = (input - 1) / 4;
    const int bit = BitPattern((input - 1) % 4);
    ReadKeyGroup(group, direct, out);
    out << "\tMOV\tTEMP4\t" << Nib(bit) << "\n\tAND\tA\tTEMP4\n";
    out << "\tCAJE\t" << (level == "H" ? Nib(bit) : Nib(0)) << "\t@@_" << JumpTargetName(reference) << "\n";
}

} // namespace lubrik
