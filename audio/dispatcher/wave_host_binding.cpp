/*
 * Exchanges entry points with the host and keeps the host's side in one record. BindWaveHost
 * writes vawen's functions into the slots the table points to and copies the host's pointers and
 * callbacks into the static KeptHost. The entries read that record through Host(), and
 * KeptHostMessages sends text through its callbacks. Before the handshake the pointers in it are
 * null, so the message methods check first and drop the text when no callback is there.
 */
#include "dispatcher/wave_host_binding.h"

#include "dialogs/dialog_entries.h"
#include "dispatcher/convert_audio_file.h"
#include "dispatcher/tool_runners.h"
#include "platform/message_box.h"

namespace vawen {
namespace {

KeptHost& MutableHost()
{
    // A function-local static is built on first use, so Host() can be called before the handshake.
    static KeptHost host;
    return host;
}

template <typename Function> void WriteSlot(uintptr_t slotAddress, Function entry)
{
    // A zero word means the host offers no slot for this entry, and it is skipped.
    if (slotAddress)
        *reinterpret_cast<Function*>(slotAddress) = entry;
}

template <typename Function> Function Kept(uintptr_t word)
{
    return reinterpret_cast<Function>(word);
}

} // namespace

const KeptHost& Host()
{
    return MutableHost();
}

void KeepHost(const KeptHost& host) { MutableHost() = host; }

int BindWaveHost(uintptr_t* table, const std::filesystem::path& programFolder)
{
    // The opening tag is checked before any other word is read, since in a foreign table the slot
    // words would be written through as addresses.
    if (!table || table[WAVE_HOST_WORD_TAG] != WAVE_HOST_INTERFACE_TAG)
        return 0;
    WriteSlot<WaveConvertEntry>(table[WAVE_HOST_WORD_CONVERT_SLOT], &ConvertAudioFile);
    WriteSlot<WaveRunZav2UviEntry>(table[WAVE_HOST_WORD_RUN_ZAV2UVI_SLOT], &RunZav2Uvi);
    WriteSlot<WaveBinSplitDialogEntry>(table[WAVE_HOST_WORD_BIN_SPLIT_DIALOG_SLOT], &ShowBinSplitDialog);
    KeptHost& host = MutableHost();
    host.conversionFailed = Kept<int*>(table[WAVE_HOST_WORD_CONVERSION_FAILED]);
    host.outputMode = Kept<int*>(table[WAVE_HOST_WORD_OUTPUT_MODE]);
    // The pointer is kept, not the text, so RunZav2Uvi sees the path the host has stored there
    // when it runs.
    host.zav2UviLogPath = Kept<const char*>(table[WAVE_HOST_WORD_ZAV2UVI_LOG_PATH]);
    host.hostValue = table[WAVE_HOST_WORD_HOST_VALUE];
    WriteSlot<WaveSplitDialogEntry>(table[WAVE_HOST_WORD_WAVE_SPLIT_DIALOG_SLOT], &ShowWaveSplitDialog);
    WriteSlot<WaveZav2UviDialogEntry>(table[WAVE_HOST_WORD_ZAV2UVI_DIALOG_SLOT], &ShowZav2UviDialog);
    host.errorPrint = Kept<WaveHostErrorPrintf>(table[WAVE_HOST_WORD_ERROR_PRINTF]);
    host.print = Kept<WaveHostPrintf>(table[WAVE_HOST_WORD_PRINTF]);
    host.messageBox = Kept<WaveHostMessageBox>(table[WAVE_HOST_WORD_MESSAGE_BOX]);
    host.prepareOutput = Kept<WaveHostPrepareOutput>(table[WAVE_HOST_WORD_PREPARE_OUTPUT]);
    host.fileExists = Kept<WaveHostFileExists>(table[WAVE_HOST_WORD_FILE_EXISTS]);
    host.hasExtension = Kept<WaveHostHasExtension>(table[WAVE_HOST_WORD_HAS_EXTENSION]);
    host.changeFileExt = Kept<WaveHostChangeFileExt>(table[WAVE_HOST_WORD_CHANGE_FILE_EXT]);
    host.replaceFileName = Kept<WaveHostReplaceFileName>(table[WAVE_HOST_WORD_REPLACE_FILE_NAME]);
    host.findInProgramFolder = Kept<WaveHostFindInProgramFolder>(table[WAVE_HOST_WORD_FIND_IN_PROGRAM_FOLDER]);
    host.findInProgramSubfolder =
        Kept<WaveHostFindInProgramSubfolder>(table[WAVE_HOST_WORD_FIND_IN_PROGRAM_SUBFOLDER]);
    host.programFolder = programFolder;
    return table[WAVE_HOST_WORD_CLOSING_TAG] == WAVE_HOST_INTERFACE_TAG ? 1 : 0;
}

void KeptHostMessages::Print(const std::string& text)
{
    // The text is finished: it goes as an argument, never as a format.
    if (Host().print)
        Host().print("%s", text.c_str());
}

void KeptHostMessages::Error(const std::string& text)
{
    if (Host().errorPrint)
        Host().errorPrint("%s", text.c_str());
}

void KeptHostMessages::Box(const std::string& text)
{
    if (Host().messageBox)
        Host().messageBox(text.c_str(), platform::kMsgOk | platform::kMsgIconWarning);
}

} // namespace vawen
