// The host side of vawen's handshake: the five entry slots, the host data
// the table points at, the filler of the WaveHostInterface table and the
// callbacks it hands over.
#pragma once

#include "companion_binder/companion_binder.h"
#include "hostif/wave_host_interface.h"
#include "platform/paths.h"

#include <filesystem>

#include <string_view>

namespace shell {

// vawen's entries, written by its handshake; null until bound.
struct WaveEntrySlots {
    WaveConvertEntry convertAudioFile = nullptr;
    WaveRunZav2UviEntry runZav2Uvi = nullptr;
    WaveBinSplitDialogEntry binSplitDialog = nullptr;
    WaveSplitDialogEntry waveSplitDialog = nullptr;
    WaveZav2UviDialogEntry zav2UviDialog = nullptr;
};
WaveEntrySlots& WaveEntries();

// Set to 1 by vawen when a conversion fails; the build then opens ERROR#XO.LOG.
int& AudioConversionFailed();
// The output mode vawen reports: 16 (nothing in the program changes it).
int& AudioWordWidth();
// Where the MIDI conversion writes its messages; empty unless the device
// settings enable ZAV2UVI. False (and the text emptied) when the path does
// not fit the agreed buffer.
bool SetZav2UviLogPath(std::string_view path);
const char* Zav2UviLogPath();

// Writes the 21 words of the table; answers 1.
int FillWaveHostInterface(uintptr_t* table);
void ClearWaveEntrySlots();
inline constexpr HostTableFiller kWaveHostTableFiller{FillWaveHostInterface, ClearWaveEntrySlots};

// Binds vawen from the program folder's DLL folder (once for the process);
// false after the binder showed why not.
bool BindAudioLibrary(const std::filesystem::path& programFolder = platform::ProgramFolder());

// Word 13: the source with `extension` in place of its own, beside the
// source; always 1 (convert). A path that does not fit the agreed buffer
// leaves it empty.
int AudioRebuildCheck(const char* source, char* outputPath, const char* extension);

} // namespace shell
