// What vawen keeps of the host's WaveHostInterface table, and the handshake
// that fills the host's entry slots. Written only by the handshake, then
// read by the entries, all on the host's calling thread.
#pragma once

#include "hostif/wave_host_interface.h"
#include "messages/host_messages.h"

#include <cstdint>
#include <filesystem>

namespace vawen {

struct KeptHost {
    int* conversionFailed = nullptr;
    int* outputMode = nullptr;
    const char* zav2UviLogPath = nullptr;
    uintptr_t hostValue = 0;
    WaveHostErrorPrintf errorPrint = nullptr;
    WaveHostPrintf print = nullptr;
    WaveHostMessageBox messageBox = nullptr;
    WaveHostPrepareOutput prepareOutput = nullptr;
    WaveHostFileExists fileExists = nullptr;
    WaveHostHasExtension hasExtension = nullptr;
    WaveHostChangeFileExt changeFileExt = nullptr;
    WaveHostReplaceFileName replaceFileName = nullptr;
    WaveHostFindInProgramFolder findInProgramFolder = nullptr;
    WaveHostFindInProgramSubfolder findInProgramSubfolder = nullptr;
    // The folder whose DLL/ holds the encoder libraries.
    std::filesystem::path programFolder;
};

const KeptHost& Host();
// Takes over what another copy of this code kept: the dialogs' module
// answers with the host that vawen was bound to.
void KeepHost(const KeptHost& host);

// The handshake: 1 when the tags at both ends are vawen's. A wrong opening
// tag writes nothing; a wrong closing tag is found after the slots were
// written (the host clears them).
int BindWaveHost(uintptr_t* table, const std::filesystem::path& programFolder);

// Messages to the host: notes through its print callback, boxes through its
// message box.
class KeptHostMessages : public HostMessages {
public:
    void Print(const std::string& text) override;
    void Error(const std::string& text) override;
    void Box(const std::string& text) override;
};

} // namespace vawen
