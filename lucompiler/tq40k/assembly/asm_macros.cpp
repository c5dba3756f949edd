// The [ASM] macros: each body under its label, with the .ASM line of every
// body line kept for the debug description.
#include "output/text_output.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {

void CTQ40K::WriteAsmMacros()
{
    TextOutput& out = AsmOut();
    for (const CAsmMacro& macro : *asmMacros) {
        out << "@@_" << macro.name << ":\n\tPAGE3\n";
        for (int number = macro.firstLine; number <= macro.lastLine; ++number) {
            if (number < 1 || number > static_cast<int>(asmLines->size()))
                continue;
            CTextItem& line = (*asmLines)[number - 1];
            line.value = static_cast<int>(AsmLinesWritten() + 1);
            out << line.text;
        }
        out << "\tASM_RET\n";
    }
}

} // namespace lubrik
