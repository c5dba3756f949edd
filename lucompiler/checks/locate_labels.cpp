// CCompiler::CollectLocateLabels: the LOCATE_ labels that commands define,
// before any command is translated, so that jumps may go forward.
#include "checks/locate_label_names.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

void CCompiler::CollectLocateLabels()
{
    for (const CCommand& command : commands_) {
        for (std::string_view label : DeclaredLocateLabels(command.text)) {
            std::string name(label);
            if (FindLabel(name) != 0)
                ReportError(command.line, "error LU0167: Redefinition of label name \"" + name + "\".");
            else
                labels_.emplace_back(std::move(name), 0, 0, 1);
        }
    }
}

} // namespace lubrik
