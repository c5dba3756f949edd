// The kind-32 forms of the voice families' sound switches: DA and PWM
// (family 1) and PAUSEMLD and CONTIMLD, whose sub-codes and code differ by
// family. Shared by the encoder and the code writer.
#pragma once

namespace lubrik {

inline constexpr int kDaSubCode = 10;
inline constexpr int kPwmSubCode = 11;

enum class MelodyCodeStyle {
    PageZeroFlag, // PAGE0, then the PAUSEMLD flag
    Flag,         // the PAUSEMLD flag alone
    ChannelCall,  // PAGE1, the channel mask and a call at the channel's level
};

struct MelodyControlForm {
    int firstFamily;
    int lastFamily;
    int pauseSubCode; // CONTIMLD takes the next one
    MelodyCodeStyle style;
};

inline constexpr MelodyControlForm kMelodyControlForms[] = {
    {2, 2, 14, MelodyCodeStyle::PageZeroFlag},
    {3, 3, 16, MelodyCodeStyle::Flag},
    {5, 7, 18, MelodyCodeStyle::ChannelCall},
};

} // namespace lubrik
