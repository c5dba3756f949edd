// CCompiler::CollectLocateLabels: the LOCATE_ labels that commands define,
// before any command is translated, so that jumps may go forward. The
// declarations are noted while the sections append the commands; the words
// of a line in which the reader found no marker are not searched.
#include "checks/locate_label_names.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

// The commands from the last note up to `end`.
void CCompiler::SearchLocateLabels(size_t end)
{
    for (size_t at = notedCommands_; at < end; ++at) {
        const CCommand& command = commands_[at];
        for (std::string_view label : DeclaredLocateLabels(command.text))
            locateDeclarations_.push_back({label, command.line});
    }
}

// Commands appended other than by the sections are searched now.
const std::vector<CCompiler::LocateDeclaration>& CCompiler::LocateDeclarations()
{
    NoteLocateLabels(commands_.size(), true);
    return locateDeclarations_;
}

void CCompiler::CollectLocateLabels()
{
    for (const LocateDeclaration& declaration : LocateDeclarations()) {
        std::string name(declaration.name);
        if (FindLabel(name) != 0)
            ReportError(declaration.line, "error LU0167: Redefinition of label name \"" + name + "\".");
        else
            labels_.emplace_back(std::move(name), 0, 0, 1);
    }
}

} // namespace lubrik
