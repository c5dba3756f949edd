// The assembler's message log: the Build pane and the .ERR log.
#pragma once

#include "assembler/host_interfaces.h"
#include "assembler/text_format.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace assembler {

struct AsmState;

// The line posted once when the cap turns messages away.
inline constexpr std::string_view kMessagesSuppressedText =
    "Further messages were suppressed (more than 250).";

// Posts one message; answers false when the cap of 250 posted errors and
// warnings turned it away (notes are always posted and never counted
// against it). Warnings and errors are counted either way, so the summary
// of a build always shows the true counts.
bool PostAsmMessage(AsmState& state, std::string_view path, uint32_t line, std::string_view text,
                    MessageKind kind);
// A numbered plain line, counted as `kind` (an error unless a caller says
// otherwise); the same cap.
bool AddBuildPaneMessage(AsmState& state, std::string_view text, MessageKind kind = kError);
// A note without position, also appended to the .ERR log.
void AsmPrintf(AsmState& state, std::string_view format, std::initializer_list<FormatArg> args = {});
// A line of the build log's end (size summary, counts), as AsmPrintf but
// past the cap: a build full of errors still ends with them.
void AsmSummaryPrintf(AsmState& state, std::string_view format, std::initializer_list<FormatArg> args = {});
// An error without position, also appended to the .ERR log; clears the OK flag.
void AsmErrorPrintf(AsmState& state, std::string_view format,
                    std::initializer_list<FormatArg> args = {});

// Appends to the .ERR log when it is open ('\n' is written as CR LF).
void AppendErrorLog(AsmState& state, std::string_view text);

// At the start of a pass: opens "<base>.ERR" anew when the settings want
// the log (the old one stays until the new one is written whole), else
// deletes it.
void OpenErrorLog(AsmState& state, const std::filesystem::path& outputBase);
// At the end of a pass; the last pass of a good build appends "\nSuccess".
// A log that could not be written is reported (A0006) and clears the OK
// flag; false then.
bool CloseErrorLog(AsmState& state, bool lastPass);

} // namespace assembler
