// The encoders of the path-command layer. Each takes the command's source
// line (for its errors), the command text and the code it fills, and
// answers the length of the encoded form, or 0 when the text is not its
// command or when it reported an error (the code is then untouched).
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

using PathCommandEncoder = int (*)(int line, std::string_view text, std::string& code);

int EncodePortTestJump(int line, std::string_view text, std::string& code);      // 12: Pn?[abcd]:target
int EncodePortOutputCommand(int line, std::string_view text, std::string& code); // 20: Pn=v, Pn.b=v, Pn=[....]
int EncodePortFromVariable(int line, std::string_view text, std::string& code);  // 39: Pn=Mi

int EncodeEndCommand(int line, std::string_view text, std::string& code);  // 7
int EncodeStopCommand(int line, std::string_view text, std::string& code); // 11, 14, 25, 33
int EncodeTailCommand(int line, std::string_view text, std::string& code); // 29
int EncodeEflagCommand(int line, std::string_view text, std::string& code); // 32, 13
int EncodeFreqCommand(int line, std::string_view text, std::string& code);  // 15, sets the frequency rate
int EncodeVoiceCommand(int line, std::string_view text, std::string& code); // 9, 13
// 16: {voice}, a voice played in the background; only with two voice channels.
int EncodeBackgroundVoiceCommand(int line, std::string_view text, std::string& code);
int EncodeLocateCommand(int line, std::string_view text, std::string& code); // 18
int EncodeJumpCommand(int line, std::string_view text, std::string& code);   // 19 to a label
int EncodeBackgroundSwitch(int line, std::string_view text, std::string& code); // 8, 21
int EncodeAsmMacroCall(int line, std::string_view text, std::string& code);     // 30

// The commands that only the voice-family generators ask for.
int EncodeVariableLogicCommand(int line, std::string_view text, std::string& code);  // 3: Mi=a, Mi=a op b
int EncodeVariableJumpCommand(int line, std::string_view text, std::string& code);   // 4: Mi?v:target
int EncodeVariableSwitchCommand(int line, std::string_view text, std::string& code); // 10: Mi:[t1/t2/...]
int EncodeInvertCommand(int line, std::string_view text, std::string& code);         // 17: .INV.Mi
// 32: DA and PWM (family 1), PAUSEMLD and CONTIMLD (families 2, 3, 5 to 7),
// which also set the pause-melody switch. Inside an output state the latter
// two are reported in families 5 to 7 (LU0120, LU0121) and still encoded.
int EncodeMelodyControlCommand(int line, std::string_view text, std::string& code);

// A voice option FREQ=nK, TEMPO=n or VOL=n as form 15; reports nothing.
int EncodeFreqTempoVolCommand(std::string_view text, std::string& code);

} // namespace lubrik
