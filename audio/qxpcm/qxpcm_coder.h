// vawen's own voice coder: codes an unsigned 8-bit sample file (a wave goes
// through the front end first; a scrambled file is unscrambled) into QXPCM
// words. Progress goes to `console`; failures are appended to error#XO.log
// in the log folder, which also stands for the current folder.
#pragma once

#include "cue_points/event_table_file.h"
#include "messages/host_messages.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vawen {

// The builds of the QXPCM module differ in how a wave's cue labels are kept.
enum class QxpcmModuleBuild {
    Live,           // seven event timing tables beside the wave
    KeyValueTables, // six tables of key=value lines, or "noevent.dat"
    CuePointEvents, // event marks in the words, placed by the wave's .etb file
};

class CQxpcmCoder {
public:
    CQxpcmCoder(std::filesystem::path logFolder, std::ostream& console, HostMessages& messages,
                QxpcmModuleBuild build = QxpcmModuleBuild::Live)
        : logFolder_(std::move(logFolder)), console_(console), messages_(messages), build_(build) {}

    // -1 on failure; otherwise the number of words when the source was a
    // wave whose cue labels were all legal, and 0 in the other cases. The
    // cue-point build uses the .etb file beside the source: for a wave the
    // one its front end writes, which then moves into the wave's .INF.
    int Run(const std::string& source, const std::string& output);

    // The message of a failure code (7000 to 7004) appended to the error log.
    void ReportError(int code, const std::string& path, size_t size = 0);

private:
    enum class WavePrepared { Failed, Legal, IllegalCue, LegalWithoutEventTable };
    WavePrepared PrepareWave(const std::string& wave, const std::string& okPath);
    // The events of the .etb file beside the source; one that is there must
    // be whole, and a `required` one must be there. False after logging why.
    bool ReadEvents(const std::string& source, bool required, std::vector<EventFrame>& events);
    void MoveEventTableIntoReport(const std::string& wave);

    std::filesystem::path logFolder_;
    std::ostream& console_;
    HostMessages& messages_;
    QxpcmModuleBuild build_;
    std::string sourcePath_;
};

} // namespace vawen
