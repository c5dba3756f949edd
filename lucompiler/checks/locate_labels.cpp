// CCompiler::CollectLocateLabels: the LOCATE_ labels that commands define,
// before any command is translated, so that jumps may go forward.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

void CCompiler::CollectLocateLabels()
{
    constexpr std::string_view kMarker = "LOCATE_";
    for (const CCommand& command : commands_) {
        std::string_view text = command.text;
        size_t from = 0;
        while ((from = text.find(kMarker, from)) != std::string_view::npos) {
            // JUMP_LOCATE_A names a label; it does not define one.
            bool defines = from == 0 || text[from - 1] == '[' || text[from - 1] == '/';
            from += kMarker.size();
            if (!defines)
                continue;
            size_t end = text.find_first_of("]/", from);
            if (end == std::string_view::npos)
                end = text.size();
            std::string name(text.substr(from, end - from));
            from = end;
            if (name.empty())
                continue;
            if (FindLabel(name) != 0)
                ReportError(command.line, "error LU0167: Redefinition of label name \"" + name + "\".");
            else
                labels_.emplace_back(std::move(name), 0, 0, 1);
        }
    }
}

} // namespace lubrik
