// The two-channel form of a voice play, for devices with two voice
// channels: what the voice encoder writes and the play code that the
// generators' voice handlers write from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

class TextOutput;

// Whether the device plays two voices at once; the TQ40K models do not.
bool HasTwoVoiceChannels();

// One item of the form: the channel byte (1 or 2), a length byte (the two
// header bytes and the name), the name, '@'. A 0 byte ends the form.
struct ChannelItem {
    int channel;
    std::string_view name;
};

// The items at the start of a voice operand; none for a plain voice name.
std::vector<ChannelItem> ChannelItems(std::string_view operand);

// Appends one item; false (nothing appended) when the name is too long for
// its length byte.
bool AppendChannelItem(std::string& form, int channel, std::string_view name);

// The name a voice plays under, or nothing when the text names no voice.
using VoiceLookUp = std::function<std::optional<std::string>(std::string_view text)>;

// The items of "wave@1" or "wave@1+wave@2", each voice on the channel after
// its '@'; `at` is the first '@', behind the voice that plays as `first`.
// Nothing after a reported error (LU0102, LU0103, LU0105 to LU0107) or a
// name too long for its item.
std::optional<std::string> ReadChannelItems(int line, std::string_view text, size_t at, std::string first,
                                            const VoiceLookUp& lookUp);

// The PLAY1 and PLAY2 sequences of the items, chosen by the compile
// context: a background voice (backgroundVoiceFlag), a background path, or
// the foreground. Ends with the return to the key scan.
void EmitChannelPlayCode(const std::vector<ChannelItem>& items, TextOutput& out);

} // namespace lubrik
