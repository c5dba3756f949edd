// The [ASM] macro blocks: each a subroutine that returns at the level its
// caller left in the selector register.
#include "compiler/compile_context.h"
#include "tm3x/code_text.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {

void Tm3xGenerator::EmitAsmMacroBlocks()
{
    if (!asmOut)
        return;
    TextOutput& out = *asmOut;
    const bool twoLevels = BackgroundCodeCallLevel() == 2;
    for (const CAsmMacro& macro : *asmMacros) {
        const std::string& name = macro.name;
        out << "@@_" << name << ":\n" << Page(traits.macroBlockPage) << "\n";
        for (int number = macro.firstLine; number <= macro.lastLine; ++number) {
            if (number < 1 || static_cast<size_t>(number) > asmLines->size())
                continue;
            // The .DBG leads from this .ASM line back to the script's line.
            CTextItem& line = (*asmLines)[number - 1];
            line.value = static_cast<int>(NextAsmLine());
            out << line.text;
        }
        const std::string ret = "@@__" + name + "_RET";
        out << "\tPAGE1\n\tMOV\tA\t" << traits.macroSelector << "\n";
        out << "\tCAJE\t#0001B\t" << ret << "1\n";
        if (twoLevels) {
            out << "\tRET2\n" << ret << "1:\n\tRET1\n";
        } else {
            out << "\tCAJE\t#0010B\t" << ret << "2\n\tRET3\n";
            out << ret << "1:\n\tRET1\n" << ret << "2:\n\tRET2\n";
        }
    }
}

} // namespace lubrik
