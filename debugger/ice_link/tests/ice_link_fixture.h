// An ICE link over the pelcon stand-in of the build's program folder, with
// the messages it shows and the run window's calls recorded.
#pragma once

#include "testsupport/test_folders.h"
#include "ice_link/ice_link.h"
#include "pelcon_sim_session.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "usb/bit_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace debugger {

class RecordingRunWindow : public IceRunWindow {
public:
    void BeginProgress(uint32_t total) override { calls.push_back("begin " + std::to_string(total)); }
    void EndProgress() override { calls.push_back("end"); }
    void SetStatus(int status) override { statuses.push_back(status); }
    std::vector<std::string> calls;
    std::vector<int> statuses;
};

// How many of `lines` start with `prefix`.
inline size_t Count(const std::vector<std::string>& lines, const std::string& prefix)
{
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// The pelcon stand-in of the build's program folder under a configuration
// of the test's own, with the messages shown recorded.
class ProgramFolderPelcon {
public:
    explicit ProgramFolderPelcon(const std::string& config)
        : pelcon(config), savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
    }
    ~ProgramFolderPelcon() { platform::SetProgramFolder(savedProgramFolder); }

    // The transcript lines after the first `skip`.
    std::vector<std::string> LinesAfter(size_t skip) const
    {
        const std::vector<std::string> lines = pelcon.Transcript();
        return skip < lines.size() ? std::vector<std::string>(lines.begin() + long(skip), lines.end())
                                   : std::vector<std::string>{};
    }
    // The transfers only, without the time-out lines.
    std::vector<std::string> TransfersAfter(size_t skip) const
    {
        std::vector<std::string> transfers;
        for (const std::string& line : LinesAfter(skip))
            if (line.rfind("T ", 0) != 0)
                transfers.push_back(line);
        return transfers;
    }

    testing_pelcon::PelconSimSession pelcon;
    std::filesystem::path savedProgramFolder;
    platform::ScopedRecordingPresenter messages;
};

class IceLinkFixture : public ProgramFolderPelcon {
public:
    explicit IceLinkFixture(const std::string& config = "[Device0]\nTranscript=ice0.log\n")
        : ProgramFolderPelcon(config)
    {
    }

    DebugRunState run;
    RecordingRunWindow runWindow;
    IceLink link{run, runWindow};
};

} // namespace debugger
