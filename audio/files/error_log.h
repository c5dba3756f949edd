// The converters' failure log, error#XO.log, which the host opens after a
// build whose conversions failed.
#pragma once

#include <filesystem>
#include <string>

namespace vawen {

// Appends "File:<source>" and the message as two lines. A log that can't be
// written loses only the note: the caller's result reports the failure.
void WriteErrorLog(const std::filesystem::path& logFolder, const std::string& source, const std::string& message);

} // namespace vawen
