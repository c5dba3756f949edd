// [PATHS]: the named command sequences of the program.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "files/production_test_mode.h"
#include "sections/definition_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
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
        if (!paths_.empty()) {
            paths_.back().last = static_cast<int>(commands_.size());
            if (pathsWaiting_ && (continuedPaths_.empty() || continuedPaths_.back() != paths_.size() - 1))
                continuedPaths_.push_back(paths_.size() - 1);
        }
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
    // A view until the path is made: the name is copied once, and hashed from
    // bytes written well before (a fresh copy read back at once stalls).
    std::string_view name = definition.name;
    std::optional<std::string> inner;
    int background = 0;
    if (!name.empty() && name.front() == '{') {
        inner = BracedName(name, 'P');
        if (inner) {
            name = *inner;
            background = CPath::kBackground;
        } else {
            ReportError(line, "error LU0050: Invalid path name \"" + definition.name + "\" in [paths] section.");
        }
    }
    // X is reserved for the key-scan loop.
    const int last = static_cast<int>(commands_.size());
    if (name == "X") {
        ReportRedefinedPath(line, name);
        return;
    }
    // Inside an open block the block stays open whatever the check finds:
    // the path waits for it, and a redefinition is taken out again (SettlePaths).
    if (pathChecksWait_ && blockOpen_) {
        pathIndex_.NoteAppended(paths_, name);
        paths_.emplace_back(name, line, first, last, background);
        pathsWaiting_ = true;
        return;
    }
    SettlePaths();
    if (pathIndex_.FindOrAppend(paths_, name, [&] {
            paths_.emplace_back(name, line, first, last, background);
        }) != 0) {
        ReportRedefinedPath(line, name);
        return;
    }
    blockOpen_ = true;
}

void CCompiler::SettlePaths()
{
    if (!pathsWaiting_)
        return;
    pathsWaiting_ = false;
    pathIndex_.EnterDroppingRepeats(paths_, [&](size_t at, size_t kept) {
        const CPath& path = paths_[at];
        ReportRedefinedPath(path.line, path.name);
        // The lines that continued the redefinition continued the path before it.
        if (std::binary_search(continuedPaths_.begin(), continuedPaths_.end(), at))
            paths_[kept - 1].last = path.last;
    });
    std::vector<size_t>().swap(continuedPaths_);
}

void CCompiler::ReportRedefinedPath(int line, std::string_view name)
{
    ReportError(line, "error LU0051: Redefinition of path \"" + std::string(name) + "\" in [paths] section.");
}

} // namespace lubrik
