// What the older section dispatcher and its parsers keep: lists that the
// live sections leave empty and the older [KEY] and [OUTPUT_STATES] state.
// No compile of this system fills them; a driver that binds the older
// parsers would.
#pragma once

#include "records/records.h"

#include <vector>

namespace lubrik {

struct OlderSectionLists {
    std::vector<CVoiceFile> voiceFiles2;
    std::vector<CEventEntry> waveMarks256;
    std::vector<CEventEntry> rtcEvents;
    std::vector<CEventEntry> timer0Events;
    std::vector<CEventEntry> timer1Events;
    std::vector<CInstrumentFile> instrumentFiles;
    std::vector<CTextItem> rhythms;
    std::vector<CTextItem> instrumentNames;
    std::vector<COutputState> outputStates; // of the older [OUTPUT_STATES] handler
    int keyType = 0;                        // 0 scan, 1 direct, 2 mixed
    int keyCount = 0;                       // -1 after an invalid count
};

} // namespace lubrik
