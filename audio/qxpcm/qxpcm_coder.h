// vawen's own voice coder: codes an unsigned 8-bit sample file (a wave goes
// through the front end first; a scrambled file is unscrambled) into QXPCM
// words. Progress goes to `console`; failures are appended to error#XO.log
// in the log folder.
#pragma once

#include "messages/host_messages.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace vawen {

class CQxpcmCoder {
public:
    CQxpcmCoder(std::filesystem::path logFolder, std::ostream& console, HostMessages& messages)
        : logFolder_(std::move(logFolder)), console_(console), messages_(messages) {}

    // -1 on failure; otherwise the number of words when the source was a
    // wave whose cue labels were all legal, and 0 in the other cases.
    int Run(const std::string& source, const std::string& output);

    // The message of a failure code (7000 to 7004) appended to the error log.
    void ReportError(int code, const std::string& path, size_t size = 0);

private:
    std::filesystem::path logFolder_;
    std::ostream& console_;
    HostMessages& messages_;
    std::string sourcePath_;
};

} // namespace vawen
