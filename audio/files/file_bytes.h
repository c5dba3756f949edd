// Whole-file reads and the append-only logs of the converters.
#pragma once

#include "messages/host_messages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vawen {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Line ends of a text written as on the systems that read these files: every
// "\n" becomes "\r\n".
std::string ToCrLf(std::string_view text);

// Appends `text` (LF line ends, written as CR LF) to the log `name` in
// `folder`; an existing log of that name in any case is the one appended to.
// False when the log can't be written; `writeError` then has the writer's
// reason, or stays empty when the old log could not be read.
bool AppendToLogFile(const std::filesystem::path& folder, std::string_view name, std::string_view text,
                     std::string* writeError = nullptr);

// A file of the conversion that could not be written (a disk without room)
// fails it with an error that names the file and the reason the writer gave.
void ReportWriteFailure(HostMessages& messages, const std::filesystem::path& path, const std::string& writeError);
// Writes a file of the conversion; a failure is reported as above.
bool WriteConvertedFile(const std::filesystem::path& path, std::string_view bytes, HostMessages& messages);
// Appends to WAVE_WARNING.LOG in `folder`. A log that cannot be written is
// said in a message box, and a failed write is reported as above.
bool AppendWaveWarning(const std::filesystem::path& folder, std::string_view text, HostMessages& messages);

} // namespace vawen
