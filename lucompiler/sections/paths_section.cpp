// [PATHS]: the named command sequences of the program.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "files/production_test_mode.h"
#include "sections/definition_line.h"

#include <utility>

namespace lubrik {
namespace {

void CheckTestModeCommands(const DefinitionLine& definition, int line)
{
    for (const DefinitionItem& item : definition.items)
        ParseProductionTestMode(item.text, Context().command.productionTestModeCount, line);
}

} // namespace

void CCompiler::ParsePathLine(std::string_view token, int line, LineTokenizer& rest)
{
    // Command columns count from the line's own column here.
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    if (definition.continuation) {
        CheckTestModeCommands(definition, line);
        AppendCommands(commands_, definition.items, line, currentColumn_, linesAdopted_);
        if (!paths_.empty())
            paths_.back().last = static_cast<int>(commands_.size());
        return;
    }
    currentLabel_ = definition.name;
    if (!definition.hasColon) {
        ReportError(line, "error LU0049: Expect label name in [paths] section.");
        return;
    }
    CheckTestModeCommands(definition, line);
    int first = static_cast<int>(commands_.size()) + 1;
    AppendCommands(commands_, definition.items, line, currentColumn_, linesAdopted_);
    std::string name = definition.name;
    int background = 0;
    if (!name.empty() && name.front() == '{') {
        if (auto inner = BracedName(name, 'P')) {
            name = *inner;
            background = CPath::kBackground;
        } else {
            ReportError(line, "error LU0050: Invalid path name \"" + name + "\" in [paths] section.");
        }
    }
    // X is reserved for the key-scan loop.
    const int last = static_cast<int>(commands_.size());
    if (name == "X" || pathIndex_.FindOrAppend(paths_, name, [&] {
            paths_.emplace_back(std::move(name), line, first, last, background);
        }) != 0) {
        ReportError(line, "error LU0051: Redefinition of path \"" + name + "\" in [paths] section.");
        return;
    }
    blockOpen_ = true;
}

} // namespace lubrik
