// The three conversion dialogs as the entries see them: what the user chose,
// or nothing on Cancel. The library's windows fill this in; a library
// without them (or a host without windows) answers every dialog as
// cancelled.
#pragma once

#include <optional>
#include <string>

namespace vawen {

// The results the dialogs end with.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

struct BinSplitChoice {
    std::string binPath;
    unsigned epromType = 0; // 0 = 1M, 1 = 2M, 2 = 4M, 3 = 8M
};

class ConversionDialogs {
public:
    virtual ~ConversionDialogs() = default;
    // The ZAV2UVI dialog: the MIDI file to convert.
    virtual std::optional<std::string> ChooseMidiFile() = 0;
    // The Split .BIN dialog: the image and the EPROM size.
    virtual std::optional<BinSplitChoice> ChooseBinSplit() = 0;
    // The Wave Split dialog: its result; the names chosen are not used.
    virtual int ShowWaveSplit() = 0;
};

// The dialogs the entries show from now on; null for none. Not owned.
void InstallConversionDialogs(ConversionDialogs* dialogs);

} // namespace vawen
