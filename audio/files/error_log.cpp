/*
 * Formats one conversion failure as a log entry and leaves the appending to AppendToLogFile.
 */
#include "files/error_log.h"

#include "files/file_bytes.h"

namespace vawen {

void WriteErrorLog(const std::filesystem::path& logFolder, const std::string& source, const std::string& message)
{
    AppendToLogFile(logFolder, "error#XO.log", "File:" + source + "\n" + message + "\n");
}

} // namespace vawen
