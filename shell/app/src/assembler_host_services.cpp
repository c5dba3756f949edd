/*
 * Passes the companion libraries' callbacks on to the assembler functions, which work on the state
 * given at construction.
 */
#include "app/assembler_host_services.h"

#include "assembler/asm_state.h"
#include "assembler/macro_layer.h"
#include "assembler/message_log.h"

namespace shell {

namespace {

// The libraries' texts may end with their own line end.
std::string_view WithoutLineEnd(std::string_view text)
{
    // Takes off a whole run of line ends: "done\r\n" becomes "done", and a text of line ends alone
    // becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

void AssemblerHostServices::PostNote(std::string_view text)
{
    // The text is an argument, not the format, so a percent sign in it starts no conversion.
    assembler::AsmPrintf(state_, "%s", {WithoutLineEnd(text)});
}

void AssemblerHostServices::PostError(std::string_view text)
{
    assembler::AsmErrorPrintf(state_, "%s", {WithoutLineEnd(text)});
}

bool AssemblerHostServices::IsMacro(std::string_view name) { return assembler::IsMacro(state_, name); }

std::optional<std::string> AssemblerHostServices::MacroBodyText(std::string_view name)
{
    return assembler::MacroBodyText(state_, name);
}

int AssemblerHostServices::LoadMacroFile(const std::filesystem::path& path)
{
    return assembler::LoadMacroFile(state_, path) ? 1 : 0;
}

} // namespace shell
