// A test-side host: a WaveHostInterface table whose callbacks record what
// vawen asked and said, bound to vawen's core with a chosen program folder.
#pragma once

#include "dispatcher/wave_host_binding.h"
#include "hostif/wave_host_interface.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vawen::test {

struct HostDouble {
    std::vector<std::string> prints;
    std::vector<std::string> errors; // through the host's error print
    std::vector<std::string> boxes;
    std::vector<std::string> prepared; // "source -> extension"
    int conversionFailed = 0;
    int outputMode = 16;
    int prepareAnswer = 1;
    std::filesystem::path installedFolder; // what FindInProgramFolder searches

    WaveConvertEntry convert = nullptr;
    WaveRunZav2UviEntry runZav2Uvi = nullptr;
    WaveBinSplitDialogEntry binSplitDialog = nullptr;
    WaveSplitDialogEntry waveSplitDialog = nullptr;
    WaveZav2UviDialogEntry zav2UviDialog = nullptr;
    char zav2UviLogPath[WAVE_HOST_PATH_BUFFER_SIZE] = "";

    // The table as the host fills it.
    std::vector<uintptr_t> Table();
};

// A fresh double, bound to vawen's core (the handshake must answer 1).
HostDouble& BindHostDouble(const std::filesystem::path& programFolder);
HostDouble& CurrentHostDouble();

} // namespace vawen::test
