/*
 * Reads the header and then each track through one shared cursor, keeping the notes and program
 * changes under their tick times. After a track its events are checked against the score limit and
 * moved to the grid, and once all tracks are read a stable sort merges them. The running status,
 * the key and the error text are shared by all tracks. A file that ends inside a track is refused
 * at once, while an overlong length only sets the error text, which is looked at after the last
 * track.
 */
#include "midi/midi_file_reader.h"

#include "messages/format.h"

#include <algorithm>
#include <optional>

namespace vawen {
namespace {

constexpr const char* kLengthTooLong = "Variable Length data over 28bits";

// A cursor over the file that never reads past its end.
class MidiBytes {
public:
    explicit MidiBytes(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::optional<uint8_t> Byte()
    {
        if (AtEnd())
            return std::nullopt;
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    std::optional<uint32_t> BigEndian(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            auto byte = Byte();
            if (!byte)
                return std::nullopt;
            value = value << 8 | *byte;
        }
        return value;
    }
    bool Tag(std::string_view tag)
    {
        if (bytes_.substr(pos_, 4) != tag)
            return false;
        pos_ += 4;
        return true;
    }
    // Up to four bytes of seven bits; a fourth byte that still announces
    // another is refused. Nothing at the end of the file.
    std::optional<uint32_t> VariableLength(bool& valid)
    {
        uint32_t value = 0;
        valid = true;
        for (int i = 0; i < 4; ++i) {
            auto byte = Byte();
            if (!byte)
                return std::nullopt;
            // The bytes 81 48 give 1 * 128 + 72 = 200; the clear top bit of 48 ends the number.
            value = value << 7 | (*byte & 0x7F);
            if (!(*byte & 0x80))
                return value;
        }
        // The four bytes are consumed and their value is returned, so the caller can note the
        // error and read on.
        valid = false;
        return value;
    }
    // Skips `count` bytes; false when the file ends first.
    bool Skip(uint32_t count)
    {
        // Compared with what is left, as adding a huge count to the position could wrap around
        // where size_t has 32 bits.
        if (count > bytes_.size() - std::min(pos_, bytes_.size()))
            return false;
        pos_ += count;
        return true;
    }
    // Returns fewer bytes than asked for at the end of the file, which the caller must check.
    std::string_view Take(uint32_t count)
    {
        std::string_view taken = bytes_.substr(pos_, count);
        pos_ += taken.size();
        return taken;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

enum class TrackEnd { EndOfTrack, EndOfFile };

// Reads one track up to its End of Track event and leaves the cursor just behind it. The
// references let the key, the error text and the running status outlive the reader, which is made
// anew for each track.
class TrackReader {
public:
    TrackReader(MidiBytes& in, MidiSong& song, std::string& error, uint8_t& runningStatus)
        : in_(in), song_(song), error_(error), runningStatus_(runningStatus) {}

    TrackEnd Read(std::vector<std::pair<uint64_t, MidiEvent>>& events)
    {
        uint64_t time = 0; // the deltas of a long track may add up past 32 bits
        while (true) {
            bool valid = true;
            auto delta = in_.VariableLength(valid);
            if (!delta)
                return TrackEnd::EndOfFile;
            if (!valid)
                error_ = kLengthTooLong;
            time += *delta;
            auto first = in_.Byte();
            if (!first)
                return TrackEnd::EndOfFile;
            uint8_t status = *first;
            std::optional<uint8_t> data1;
            // A data byte here means the status was left out: the last channel status holds, and
            // this byte is the event's first data byte. After 90 3C 40, the bytes 3C 00 (behind
            // their delta) end note 60 again.
            if (status < 0x80) {
                data1 = status;
                status = runningStatus_;
            } else if (status < 0xF0) {
                // Statuses from F0 up don't replace it, so running status lasts across meta and
                // system exclusive events.
                runningStatus_ = status;
            }
            if (status == 0xFF) {
                auto end = Meta();
                if (!end)
                    return TrackEnd::EndOfFile;
                if (*end)
                    return TrackEnd::EndOfTrack;
            } else if (status == 0xF0 || status == 0xF7) {
                if (!SkipWithLength())
                    return TrackEnd::EndOfFile;
            } else if (status >= 0x80 && status < 0xF0) {
                if (!ChannelEvent(status, data1, time, events))
                    return TrackEnd::EndOfFile;
            }
            // Other system statuses carry no data; a data byte without any
            // running status is passed over.
        }
    }

private:
    bool SkipWithLength()
    {
        bool valid = true;
        auto length = in_.VariableLength(valid);
        if (!length)
            return false;
        if (!valid) {
            // The length is unusable, so nothing is skipped; the file is refused in the end
            // whatever is read from here on.
            error_ = kLengthTooLong;
            return true;
        }
        return in_.Skip(*length);
    }

    // True at the end of the track, nothing at the end of the file.
    std::optional<bool> Meta()
    {
        auto type = in_.Byte();
        bool valid = true;
        auto length = type ? in_.VariableLength(valid) : std::nullopt;
        if (!length)
            return std::nullopt;
        if (!valid) {
            error_ = kLengthTooLong;
            return false;
        }
        std::string_view data = in_.Take(*length);
        if (data.size() < *length)
            return std::nullopt;
        if (*type == 0x2F)
            return true;
        // Key signature: the first byte is signed, so FF is -1, one flat. The last one read wins.
        if (*type == 0x59 && !data.empty())
            song_.key = static_cast<int8_t>(data[0]);
        return false;
    }

    bool ChannelEvent(uint8_t status, std::optional<uint8_t> data1, uint64_t time,
                      std::vector<std::pair<uint64_t, MidiEvent>>& events)
    {
        uint8_t kind = status & 0xF0;
        int dataCount = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        uint8_t data[2] = {0, 0};
        for (int i = 0; i < dataCount; ++i) {
            auto byte = i == 0 && data1 ? data1 : in_.Byte();
            if (!byte)
                return false;
            data[i] = *byte;
        }
        uint8_t channel = status & 0x0F;
        // A note-on with velocity 0 is a note-off by the MIDI standard.
        if (kind == 0x90 && data[1] == 0)
            kind = 0x80;
        // Other events are read only to reach the next one. The time field stays 0 until
        // ReadMidiFile fills in the grid time.
        if (kind == 0x80 || kind == 0x90 || kind == 0xC0)
            events.push_back({time, {0, channel, static_cast<MidiEvent::Kind>(kind), data[0]}});
        return true;
    }

    MidiBytes& in_;
    MidiSong& song_;
    std::string& error_;
    uint8_t& runningStatus_;
};

} // namespace

// With step 120, 50 goes to 0 and 70 to 120; 60 goes to 120, or stays 60 with keepHalfStep. The
// step must not be 0.
uint32_t QuantiseMidiTime(uint32_t time, uint32_t step, bool keepHalfStep)
{
    uint32_t half = step / 2;
    uint32_t rest = time % step;
    // A time on the grid stays, also where the half step is 0 (divisions 4 to 7).
    if (rest == 0 || rest < half)
        return time - rest;
    if (rest == half && keepHalfStep)
        return time;
    return time - rest + step;
}

std::variant<MidiSong, std::string> ReadMidiFile(std::string_view bytes, bool keepHalfStep)
{
    MidiBytes in(bytes);
    if (!in.Tag("MThd"))
        return std::string("Wrong MIDI File Format!!");
    auto headerLength = in.BigEndian(4);
    auto format = in.BigEndian(2);
    auto trackCount = in.BigEndian(2);
    auto division = in.BigEndian(2);
    if (!headerLength || !format || !trackCount || !division)
        return std::string("Wrong MIDI File Format!!");
    if (*format > 1)
        return std::string("Not Support Format 2!!");
    if (*division & 0x8000)
        return std::string("Not Support SMPTE Timing Format");
    // The grid is a sixteenth note: a quarter note needs at least 4 ticks.
    if (*division < 4)
        return Format("Not Support Division %u (below 4 ticks per quarter note)", *division);

    MidiSong song;
    song.division = static_cast<int>(*division);
    std::string error;
    uint8_t runningStatus = 0;
    std::vector<MidiEvent> merged;
    // The largest division, 32767, gives 2147418112 ticks, so a time that passes the check fits in
    // 32 bits even when moved up to the grid.
    const uint64_t lastTick = uint64_t(kMaxScoreBeats) * *division;
    for (uint32_t track = 1; track <= *trackCount; ++track) {
        // The track length is only read past: the End of Track event decides where a track ends.
        if (!in.Tag("MTrk") || !in.BigEndian(4))
            return std::string("Error MTrk Format");
        std::vector<std::pair<uint64_t, MidiEvent>> events;
        if (TrackReader(in, song, error, runningStatus).Read(events) == TrackEnd::EndOfFile)
            return Format("Track %u ends without End of Track!!", track);
        for (auto& [time, event] : events) {
            if (time > lastTick)
                return Format("Track %u has a note or program change after beat %u: a score may last at most %u "
                              "beats",
                              track, kMaxScoreBeats, kMaxScoreBeats);
            event.time = QuantiseMidiTime(static_cast<uint32_t>(time), *division / 4, keepHalfStep);
            event.track = static_cast<uint16_t>(track);
            merged.push_back(event);
        }
    }
    if (!error.empty())
        return error;
    // Equal times keep the order of the tracks and of each track.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.time < b.time; });
    song.events = std::move(merged);
    return song;
}

} // namespace vawen
