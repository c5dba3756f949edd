// What the host tables' callbacks need of the assembler: its message log and
// its macro table. The assembler installs its implementation at start-up;
// until then the callbacks find no macros and post nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

class HostAssemblerServices {
public:
    virtual ~HostAssemblerServices() = default;

    // A formatted note or error for the Build pane and the log; an error
    // also clears the assembly's success.
    virtual void PostNote(std::string_view text) = 0;
    virtual void PostError(std::string_view text) = 0;

    // Whether the first symbol of that name (without case) is a macro.
    virtual bool IsMacro(std::string_view name) = 0;
    // The body text of the first macro of that name (without case), behind
    // its parameter entries; nothing when no macro has that name.
    virtual std::optional<std::string> MacroBodyText(std::string_view name) = 0;
    // Reads a macro file's INCLUDE, MACRO and equate statements into the
    // macro table; 1 when the file was read.
    virtual int LoadMacroFile(const std::filesystem::path& path) = 0;
};

// The services in use (null when none is installed); the caller keeps the
// object alive while it is installed.
HostAssemblerServices* GetHostAssemblerServices();
void SetHostAssemblerServices(HostAssemblerServices* services);

} // namespace shell
