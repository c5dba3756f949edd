// Assignment, logic, inversion, tests and switches on the 4-bit RAM variables.
#include "output/text_output.h"
#include "reader/number_parsers.h"
#include "tq40k/handlers/handler_support.h"
#include "tq40k/handlers/ram_page.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {
namespace {

bool IsVariable(std::string_view text)
{
    return !text.empty() && text[0] == 'M';
}

// The bit b of a variable in its bit form "Mi(b)", or -1. The variable is
// cut at "(".
int CutBitForm(std::string& variable)
{
    // Without a parenthesis the variable is left whole and -1 is returned. M5(2) becomes M5 and
    // returns 2, so later page mapping and output see just the name.
    size_t open = variable.find('(');
    if (open == std::string::npos)
        return -1;
    int bit = open + 1 < variable.size() ? (variable[open + 1] - '0') & 3 : 0;
    variable.resize(open);
    return bit;
}

// "MOV A" with a number's literal or a variable mapped to its page.
void LoadA(std::string value, TextOutput& out)
{
    // The value is a copy, so renaming it to its number within the page leaves the caller's string
    // alone.
    if (IsVariable(value)) {
        MapVariableToPage(value);
        out << "\tMOV\tA\t" << value << "\n";
    } else {
        out << "\tMOV\tA\t" << Nib(ParseNumberLiteral(value)) << "\n";
    }
}

int Combine(int a, int b, std::string_view op)
{
    // The operator must not be empty, which OnVariableAssign checks. The first letter decides, and
    // whatever is not A, O or X adds.
    switch (op[0]) {
    case 'A': return a & b;
    case 'O': return a | b;
    case 'X': return a ^ b;
    default: return a + b;
    }
}

} // namespace

void CTQ40K::OnVariableAssign(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string destination(NextField(rest));
    std::string source1(NextField(rest));
    std::string source2(NextField(rest));
    std::string_view op = NextField(rest);

    // Assigning to one bit reads the variable, changes that bit in A and writes it back at the
    // end. For bit 2 a nonzero source ORs with 4, and zero ANDs with 11, so the other three bits
    // survive. Only source1 matters here.
    if (int bit = CutBitForm(destination); bit >= 0) {
        const int mask = 1 << bit;
        MapVariableToPage(destination);
        if (ParseNumberLiteral(source1) != 0)
            out << "\tMOV\tA\t" << Nib(mask) << "\n\tOR\tA\t" << destination << "\n";
        else
            out << "\tMOV\tA\t" << Nib(15 - mask) << "\n\tAND\tA\t" << destination << "\n";
    } else if (!op.empty()) {
        // A variable, if there is one, ends up in a. If a is not a variable after this, both
        // operands are numbers.
        std::string a = IsVariable(source1) ? source1 : source2;
        std::string b = IsVariable(source1) ? source2 : source1;
        if (!IsVariable(a)) {
            // Two numbers are worked out here instead of in the generated code, and the sum is cut
            // to four bits: 9 + 12 = 21 is written as 5.
            int result = Combine(ParseNumberLiteral(a), ParseNumberLiteral(b), op);
            out << "\tMOV\tA\t" << Nib(result % 16) << "\n";
        } else if (op != "+") {
            LoadA(b, out);
            // This follows LoadA because b may be a variable on a page of its own; the operation
            // below reads a, so a's page has to be the one recorded last.
            MapVariableToPage(a);
            out << "\t" << op << "\tA\t" << a << "\n";
        } else {
            MapVariableToPage(a);
            out << "\tMOV\tA\t" << a << "\n";
            for (int i = IsVariable(b) ? 0 : ParseNumberLiteral(b); i > 0; --i)
                out << "\tINCA\n";
        }
        // Mapped last, after the operands, since the closing MOV writes to the destination's page.
        MapVariableToPage(destination);
    } else {
        LoadA(source1, out);
        MapVariableToPage(destination);
    }
    // All branches meet here with the result in A and the destination already renamed within its
    // page.
    out << "\tMOV\t" << destination << "\tA\n";
}

void CTQ40K::OnInvert(std::string_view code, TextOutput& out)
{
    std::string variable(Operand(code));
    int bit = CutBitForm(variable);
    MapVariableToPage(variable);
    // XOR with 15 flips all four bits; the bit form flips one, so bit 1 uses the mask 2.
    out << "\tMOV\tA\t" << (bit >= 0 ? Nib(1 << bit) : Nib(15)) << "\n";
    out << "\tXOR\tA\t" << variable << "\n\tMOV\t" << variable << "\tA\n";
}

void CTQ40K::OnVariableTest(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string variable(NextField(rest));
    std::string value(NextField(rest));
    std::string_view target = TargetName(NextField(rest));
    if (int bit = CutBitForm(variable); bit >= 0) {
        const int mask = 1 << bit;
        MapVariableToPage(variable);
        out << "\tMOV\tA\t" << Nib(mask) << "\n\tAND\tA\t" << variable << "\n";
        // The AND leaves the bit in its own place, so a set bit 3 is compared with 8 and not with
        // 1. Any nonzero value asks for a set bit.
        out << "\tCAJE\t" << (ParseNumberLiteral(value) != 0 ? Nib(mask) : Nib(0)) << "\t@@_" << target << "\n";
        return;
    }
    MapVariableToPage(variable);
    out << "\tMOV\tA\t" << variable << "\n";
    if (IsVariable(value)) {
        // The tested variable is in A by now, so the recorded page can move on to that of the
        // variable it is compared with.
        MapVariableToPage(value);
        out << "\tCAJE\t" << value << "\t@@_" << target << "\n";
    } else {
        out << "\tCAJE\t" << Nib(ParseNumberLiteral(value)) << "\t@@_" << target << "\n";
    }
}

void CTQ40K::OnVariableSwitch(std::string_view code, TextOutput& out)
{
    std::string_view rest = Operand(code);
    std::string variable(NextField(rest));
    MapVariableToPage(variable);
    out << "\tMOV\tA\t" << variable << "\n";
    int entry = 0;
    ForEachCountedReference(rest, [&](std::string_view reference) {
        // A 4-bit variable can't exceed 15, so later references get no compare. "P/" writes none
        // either but is still counted, which keeps each target tied to its value: in A, P/, C the
        // target C belongs to 2.
        if (entry < 16 && reference != "P/")
            out << "\tCAJE\t" << Nib(entry) << "\t@@_" << TargetName(reference) << "\n";
        ++entry;
    });
}

} // namespace lubrik
