// A stand-in for vawen's side of the handshake, built three ways by the
// binder tests: as it should be, expecting another closing tag (so it writes
// its slots and then refuses, as vawen does), and without the export.
#include "hostif/wave_host_interface.h"

#ifndef CLOSING_TAG
#define CLOSING_TAG WAVE_HOST_INTERFACE_TAG
#endif

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int handshakes = 0;
} // namespace

EXPORT int HandshakeCount() { return handshakes; }

#ifndef NO_HANDSHAKE_EXPORT
namespace {

int Convert(const char*, char*, int* outputMode)
{
    *outputMode = 32;
    return 7;
}
void RunZav2Uvi(const char*) {}
int BinSplitDialog(char*) { return 1; }
int WaveSplitDialog() { return 2; }
const char* Zav2UviDialog() { return "song.mid"; }

template <typename Entry> void Store(uintptr_t slotWord, Entry entry)
{
    *reinterpret_cast<Entry*>(slotWord) = entry;
}

} // namespace

EXPORT int WV_Tran_Var(uintptr_t* table)
{
    ++handshakes;
    if (table[WAVE_HOST_WORD_TAG] != WAVE_HOST_INTERFACE_TAG)
        return 0;
    Store<WaveConvertEntry>(table[WAVE_HOST_WORD_CONVERT_SLOT], Convert);
    Store<WaveRunZav2UviEntry>(table[WAVE_HOST_WORD_RUN_ZAV2UVI_SLOT], RunZav2Uvi);
    Store<WaveBinSplitDialogEntry>(table[WAVE_HOST_WORD_BIN_SPLIT_DIALOG_SLOT], BinSplitDialog);
    Store<WaveSplitDialogEntry>(table[WAVE_HOST_WORD_WAVE_SPLIT_DIALOG_SLOT], WaveSplitDialog);
    Store<WaveZav2UviDialogEntry>(table[WAVE_HOST_WORD_ZAV2UVI_DIALOG_SLOT], Zav2UviDialog);
    return table[WAVE_HOST_WORD_CLOSING_TAG] == CLOSING_TAG ? 1 : 0;
}
#endif
