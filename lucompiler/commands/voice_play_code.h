// The play sequence of one voice or melody for the voice families.
#pragma once

#include <string_view>

namespace lubrik {

class TextOutput;

// The voice channel that generated code plays on: 2 while a background
// path or the background dispatch is written, else 1.
int CurrentVoiceChannel();

// The family whose voices may play on two channels at once.
inline constexpr int kTwoChannelFamily = 1;

// Checks the channel, starts speech (not for a .MLD melody) and calls
// "@@_" + the name; the name ends at a zero byte. In the two-channel
// family a play text of channel items plays them on their channels.
void EmitVoicePlayCode(std::string_view playText, TextOutput& out);

} // namespace lubrik
