/*
 * Gives the assembler its message output, settings and message boxes. A posted message goes to the
 * sink when one is set, otherwise as a line to the output file.
 */
#include "app/console_host.h"

#include "assembler/overwrite_check.h"
#include "assembler/source_file_list.h"
#include "build_messages/location_line.h"
#include "paths/app_message.h"

#include <string>

namespace shell {

ConsoleAsmHost::ConsoleAsmHost(std::FILE* out, int codeOverWriteWord, bool errorLogWanted)
    : out_(out), codeOverWriteWord_(codeOverWriteWord), errorLogWanted_(errorLogWanted)
{
}

void ConsoleAsmHost::Line(std::string_view text)
{
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
}

void ConsoleAsmHost::PostLocated(std::string_view path, uint32_t line, std::string_view text,
                                 assembler::MessageKind kind)
{
    // The line holds views of the caller's text and path; a sink that keeps them past the call
    // must copy them.
    if (sink_)
        return sink_({BuildPaneLine::Located, text, path, static_cast<int>(line), kind == assembler::kWarning});
    if (path.empty())
        return Line(text);
    Line(LocationLine(path, line, text));
}

void ConsoleAsmHost::PostNumbered(std::string_view text)
{
    if (sink_)
        return sink_({BuildPaneLine::Numbered, text, {}, 0});
    // Counts up for the life of this object and is not reset by ClearBuildOutput. A sink gets the
    // text without a number.
    Line(std::to_string(++numbered_) + " " + std::string(text));
}

void ConsoleAsmHost::PostPlain(std::string_view text)
{
    if (sink_)
        return sink_({BuildPaneLine::Plain, text, {}, 0});
    Line(text);
}

void ConsoleAsmHost::ClearBuildOutput()
{
    // Without a sink there is nothing to do, as lines already written can't be taken back.
    if (sink_)
        sink_({BuildPaneLine::Clear, {}, {}, 0});
}

void ConsoleAsmHost::MarkBuildMessages()
{
    if (sink_)
        sink_({BuildPaneLine::MarkLines, {}, {}, 0});
}

bool ConsoleAsmHost::OverwriteCheckEnabled()
{
    return assembler::OverwriteCheckFromProtectWord(codeOverWriteWord_).enabled;
}

bool ConsoleAsmHost::OverwriteReportsWarnings()
{
    return assembler::OverwriteCheckFromProtectWord(codeOverWriteWord_).asWarning;
}

int ConsoleAsmHost::Show(std::string_view text, unsigned style)
{
    return AppMessageBox(text, style);
}

assembler::AsmHost ConsoleAsmHost::Host(assembler::AsmDebuggerHooks& debugger, assembler::AudioConverter* audio)
{
    // This object fills four places, one for each base class. The result holds plain pointers, so
    // the console, the debugger hooks and the converter must outlive it.
    return assembler::AsmHost{this, this, &debugger, this, this, audio};
}

} // namespace shell
