// CCompiler::CollectLocateLabels: the LOCATE_ labels that commands define,
// before any command is translated, so that jumps may go forward. The
// declarations are noted while the sections append the commands, and only
// for the lines that the reader found the marker in.
#include "checks/locate_label_names.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

void CCompiler::NoteLocateLabels(size_t firstCommand)
{
    for (size_t at = firstCommand; at < commands_.size(); ++at) {
        const CCommand& command = commands_[at];
        for (std::string_view label : DeclaredLocateLabels(command.text))
            locateDeclarations_.push_back({label, command.line});
    }
}

void CCompiler::CollectLocateLabels()
{
    for (const LocateDeclaration& declaration : locateDeclarations_) {
        std::string name(declaration.name);
        if (FindLabel(name) != 0)
            ReportError(declaration.line, "error LU0167: Redefinition of label name \"" + name + "\".");
        else
            labels_.emplace_back(std::move(name), 0, 0, 1);
    }
}

} // namespace lubrik
