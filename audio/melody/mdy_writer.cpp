/*
 * Encodes two melody voices as one stream of words. MdyBytes picks the next item by the voices'
 * running times, AppendItem writes its raw words and then its note or rest, and end words fill up
 * the last block.
 */
#include "melody/mdy_writer.h"

#include "files/little_endian.h"
#include "melody/beat_values.h"

namespace vawen {
namespace {

// Bits 4 to 7 of a note word, by pitch (0 = C .. 11 = B).
constexpr int kPitchCode[12] = {0x00, 0xF0, 0xE0, 0xD0, 0xC0, 0xA0, 0x90, 0x80, 0x60, 0x50, 0x30, 0x20};

void AppendItem(std::string& bytes, const MelodyNote& item)
{
    for (int word : item.rawWords)
        AppendLe16(bytes, static_cast<uint16_t>(word & 0x3FF));
    if (item.pitch == kRawWordsOnlyPitch)
        return;
    int beat = BeatCode(item.beat).value_or(0);
    if (item.pitch == kRestPitch) {
        AppendLe16(bytes, kMdyRestWord);
        AppendLe16(bytes, static_cast<uint16_t>(beat));
    } else {
        // The octave takes bits 8 and 9, above pitch and beat code. D in octave 1 for one beat is
        // 0x100 | 0xE0 | 0x0C = 0x1EC.
        AppendLe16(bytes, static_cast<uint16_t>(item.octave << 8 | kPitchCode[item.pitch] | beat));
    }
}

} // namespace

std::string MdyBytes(const std::vector<MelodyNote>& voice1, const std::vector<MelodyNote>& voice2, bool fill32)
{
    std::string bytes;
    size_t next1 = 0, next2 = 0;
    float time1 = 0.0f, time2 = 0.0f;
    while (next1 < voice1.size() || next2 < voice2.size()) {
        // With beats 2, 1 in voice 1 and 1, 1, 1 in voice 2 the order is 1, 2, 2, 1, 2.
        bool fromVoice1 = next2 == voice2.size() || (next1 < voice1.size() && time1 <= time2);
        const MelodyNote& item = fromVoice1 ? voice1[next1++] : voice2[next2++];
        (fromVoice1 ? time1 : time2) += item.beat;
        AppendItem(bytes, item);
    }
    AppendLe16(bytes, kMdyEndWord);
    size_t multiple = fill32 ? 32 : 16;
    // Counts words, not bytes: 17 words grow to 32 in either mode.
    while (bytes.size() / 2 % multiple)
        AppendLe16(bytes, kMdyEndWord);
    return bytes;
}

} // namespace vawen
