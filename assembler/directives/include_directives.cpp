// INCLUDE, INCLUDESTD and .REASSEMBLY: file-name operands and the nested
// assembly of an included file.
#include "assembler/directives.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/protected_source.h"
#include "assembler/statements.h"
#include "assembler/token_scanner.h"
#include "directive_handlers.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>

namespace assembler {

namespace {

constexpr std::string_view kProgramFolderPrefix = "$:";

// Relative names are resolved against base, unless the "$:" prefix selects the program folder. A
// missing name and extra text on the line raise the same error.
std::filesystem::path ReadFileNameOperand(AsmState& state, int errorIndex, const std::filesystem::path& base)
{
    if (!ReadWord(state, kWordFileName))
        RaiseAsmError(state, errorIndex);
    std::string name = state.syntax.scanner.word;
    std::filesystem::path folder = base;
    if (name.starts_with(kProgramFolderPrefix)) {
        // "$:std.h" becomes "std.h"; "$:" alone becomes empty and is refused below.
        name.erase(0, kProgramFolderPrefix.size());
        folder = platform::ProgramFolder();
    }
    NextToken(state);
    if (!state.token.IsEndOfLine() || name.empty())
        RaiseAsmError(state, errorIndex);
    return platform::ResolveUserPath(name, folder);
}

// Compares the last four characters without case: "lib.scr" matches, while a file named just
// ".scr" is too short.
bool HasProtectedExtension(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    if (name.size() <= 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can be.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::toupper(c); });
    return extension == ".SCR";
}

// Keeps the listing mode and the folder of relative names for a nested run.
class NestedRun {
public:
    NestedRun(AsmState& state, bool listingOff)
        : state_(state), mode_(state.listing.mode), folder_(state.statements.currentFolder)
    {
        // Listing can be switched off here but not on, so a quiet outer run stays quiet inside.
        if (listingOff)
            state.listing.mode = kListingOff;
    }
    // Runs on an exception too, so an aborted include still gives the outer file its folder and
    // listing mode back.
    ~NestedRun()
    {
        state_.listing.mode = mode_;
        state_.statements.currentFolder = folder_;
    }
    NestedRun(const NestedRun&) = delete;
    NestedRun& operator=(const NestedRun&) = delete;

private:
    AsmState& state_;
    int mode_;
    std::filesystem::path folder_;
};

} // namespace

std::filesystem::path GetFileNameOperand(AsmState& state, int errorIndex)
{
    return ReadFileNameOperand(state, errorIndex, state.statements.currentFolder);
}

// Tries the protected form first, going by the extension, and falls back to plain assembly when
// the content turns out not to be protected.
void IncludeFile(AsmState& state, const std::filesystem::path& path, bool quiet, bool mustBeProtected)
{
    if (HasProtectedExtension(path)) {
        CountFileOpening(state);
        // The listing is off here whatever quiet says, so the protected text is not listed.
        NestedRun run(state, true);
        switch (EnterProtectedSource(state, path)) {
        case ProtectedOpen::Entered:
            // Names inside the protected file are relative to its own folder; run puts the old one
            // back.
            state.statements.currentFolder = path.parent_path();
            AssembleEnteredFile(state);
            return;
        case ProtectedOpen::Failed:
            return;
        case ProtectedOpen::NotProtected:
            if (mustBeProtected)
                RaiseAsmError(state, Source_Error);
            // Leaving the block ends the silent run, so the plain file below is listed according
            // to quiet.
            break;
        }
    }
    NestedRun run(state, quiet);
    AssembleFile(state, path);
}

void IncludeDirective(AsmState& state, SymbolRecord*)
{
    IncludeFile(state, GetFileNameOperand(state, Source_Error), false, false);
}

// Differs from INCLUDE in its base, the program folder, and in keeping the included text out of
// the listing.
void IncludeStdDirective(AsmState& state, SymbolRecord*)
{
    IncludeFile(state, ReadFileNameOperand(state, Source_Error, platform::ProgramFolder()), true, false);
}

void ReassemblyDirective(AsmState& state, SymbolRecord*)
{
    state.build.reassemblyName = GetFileNameOperand(state, Source_Error).string();
}

} // namespace assembler
