// Handlers of the commands on memory variables, the input-state register
// and the random generators: kinds 1, 3, 4, 10, 17, 22, 23 and 28.
#include "commands/encoded_command.h"
#include "commands/encoded_command_reader.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

#include <algorithm>

namespace lubrik {

// Numbers become nibble literals. Anything for which ParseNumber gives a negative value is taken
// as a name and written unchanged.
std::string_view Tm3xGenerator::LiteralOrName(std::string_view operand)
{
    int value = ParseNumber(operand);
    return value >= 0 ? Nib(value) : operand;
}

// The suffixes 1 and 2 match the equates from EmitTriggerBlocks. With two nibbles, state number 18
// has 18 / 16 = 1 in the first and 18 % 16 = 2 in the second, and both registers must be set for
// the dispatch to find it.
void Tm3xGenerator::EmitInputStateSwitch(std::string_view code, TextOutput& out)
{
    std::string_view state = Operand(code);
    out << Page(traits.statePage) << "\t\n";
    out << "\tMOV\tTrigState1\t" << state << "1\n";
    if (traits.twoNibbleStates)
        out << "\tMOV\tTrigState2\t" << state << "2\n";
}

// Each branch leaves its result in A, and the store at the end is shared. A new branch must do the
// same and must not store by itself.
void Tm3xGenerator::EmitVariableAssign(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view destination = NextField(rest);
    std::string_view first = NextField(rest);
    std::string_view second = NextField(rest);
    std::string_view operation = NextField(rest);
    const int bit = CutBitSelector(destination);
    out << Page(traits.variablePage) << "\n";
    // The selector value is used as a mask, not as a bit index. For mask 4, setting ORs with 4 and
    // clearing ANDs with 15 - 4 = 11, so the other three bits keep their values.
    if (bit != kWholeVariable) {
        if (ParseNumber(first) != 0)
            out << "\tMOV\tA\t" << Nib(bit) << "\n\tOR\tA\t" << destination << "\n";
        else
            out << "\tMOV\tA\t" << Nib(15 - bit) << "\n\tAND\tA\t" << destination << "\n";
    } else if (!operation.empty()) {
        // These operations give the same result in either order, so the operands may be swapped to
        // put a variable first: "5+M2" is handled as M2 plus 5.
        const bool firstIsVariable = StartsWith(first, "M");
        std::string_view variable = firstIsVariable ? first : second;
        std::string_view other = firstIsVariable ? second : first;
        if (!StartsWith(variable, "M")) {
            // Two numbers: the assembler gets their result; only the low
            // nibbles count.
            int a = ParseNumber(variable) & 15;
            int b = ParseNumber(other) & 15;
            // The encoder stores only four operators, so what is left after the three logic ones
            // is "+". For example, 5 AND 3 is worked out here as 1 and costs a single load.
            int result = operation == "AND" ? a & b : operation == "OR" ? a | b : operation == "XOR" ? a ^ b : a + b;
            out << "\tMOV\tA\t" << Nib(result) << "\n";
        } else if (operation == "AND" || operation == "OR" || operation == "XOR") {
            out << "\tMOV\tA\t" << LiteralOrName(other) << "\n";
            out << "\t" << operation << "\tA\t" << variable << "\n";
        } else {
            // A 4-bit register: adding n is n increments, taken modulo 16.
            out << "\tMOV\tA\t" << variable << "\n";
            // The lower bound of 0 matters before masking: a -1 from ParseNumber would otherwise
            // become 15 and write fifteen increments.
            int increments = std::max(ParseNumber(other), 0) & 15;
            for (int i = 0; i < increments; ++i)
                out << "\tINCA\n";
        }
    } else {
        out << "\tMOV\tA\t" << LiteralOrName(first) << "\n";
    }
    out << "\tMOV\t" << destination << "\tA\n";
}

// Jumps when the variable, or the picked bit of it, equals the value. Otherwise control falls
// through to the code written next, as no other jump is added here.
void Tm3xGenerator::EmitVariableTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view variable = NextField(rest);
    std::string_view value = NextField(rest);
    const std::string_view target = JumpTargetName(NextField(rest));
    const int bit = CutBitSelector(variable);
    out << Page(traits.variablePage) << "\t\n";
    if (bit != kWholeVariable) {
        // ANDing a one-bit mask leaves either the mask or 0 in A, so the compare is with one of
        // these two. With mask 4 and a variable of 6, A becomes 4, which matches a nonzero value.
        // The work is done in A, so the variable is not changed.
        out << "\tMOV\tA\t" << Nib(bit) << "\n\tAND\tA\t" << variable << "\n";
        out << "\tCAJE\t" << (ParseNumber(value) != 0 ? Nib(bit) : Nib(0)) << "\t@@_" << target << "\n";
        return;
    }
    out << "\tMOV\tA\t" << variable << "\n";
    out << "\tCAJE\t" << LiteralOrName(value) << "\t@@_" << target << "\n";
}

// Writes one compare for each entry, numbered from 0, for both variables and random generators.
// The caller supplies the page on which the source is read. A value without an entry falls
// through.
void Tm3xGenerator::EmitSwitch(int page, std::string_view source, std::string_view countedReferences,
                               TextOutput& out)
{
    out << Page(page) << "\t\n";
    out << "\tMOV\tA\t" << source << "\n";
    // A 4-bit value selects among sixteen entries at most.
    int entry = 0;
    ForEachCountedReference(countedReferences, [&](std::string_view reference) {
        // A "P/" entry writes no compare but still takes a number, so the entries behind it keep
        // theirs: in the list a, P/, b the path b is reached by value 2.
        if (entry < 16 && reference != "P/")
            out << "\tCAJE\t" << Nib(entry) << "\t@@_" << JumpTargetName(reference) << "\n";
        ++entry;
    });
}

void Tm3xGenerator::EmitVariableSwitch(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view variable = NextField(rest);
    EmitSwitch(traits.variablePage, variable, rest, out);
}

// XOR with 15 flips all four bits, turning 6 into 9, while a selector's mask flips only its own
// bit.
void Tm3xGenerator::EmitVariableInvert(std::string_view code, TextOutput& out)
{
    std::string_view variable = Operand(code);
    const int bit = CutBitSelector(variable);
    out << Page(traits.variablePage) << "\n";
    out << "\tMOV\tA\t" << (bit != kWholeVariable ? Nib(bit) : Nib(15)) << "\n";
    out << "\tXOR\tA\t" << variable << "\n";
    out << "\tMOV\t" << variable << "\tA\n";
}

// The operand holds only the generator's digit, which is appended to RAND to name the register.
void Tm3xGenerator::EmitRandomTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view generatorDigit = NextField(rest);
    std::string_view value = NextField(rest);
    const std::string_view target = JumpTargetName(NextField(rest));
    out << Page(traits.randomPage) << "\t\n";
    out << "\tMOV\tA\tRAND" << generatorDigit << "\n";
    // The random value is already in A, so the page can change before the compare.
    out << Page(3) << "\t\n";
    out << "\tCAJE\t" << (StartsWith(value, "M") ? value : Nib(ParseNumber(value))) << "\t@@_" << target << "\n";
}

void Tm3xGenerator::EmitRandomSwitch(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    // Cutting the digit in its own statement makes sure that rest has moved on to the references
    // before it is passed. The string is a local because EmitSwitch takes only a view of it.
    std::string generator = "RAND" + std::string(NextField(rest));
    EmitSwitch(traits.randomPage, generator, rest, out);
}

// A carries the value from the port to the variable across the page change, so nothing that alters
// A may be written in between.
void Tm3xGenerator::EmitPortToVariable(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string_view variable = NextField(rest);
    std::string_view port = NextField(rest);
    // The port is read before the page changes.
    out << "\tMOV\tA\t" << port << "\n";
    out << Page(traits.variablePage) << "\n";
    out << "\tMOV\t" << variable << "\tA\n";
}

} // namespace lubrik
