/*
 * Turns the cue and label chunks of a wave file into one list, and finds and words the case of a
 * cue lying past the samples. ReadWaveCues first reads points and labels separately, then joins
 * them by identifier or, failing any match, by order. Positions are stored signed but compared and
 * printed unsigned.
 */
#include "wave/wave_cues.h"

#include "files/little_endian.h"
#include "messages/format.h"

#include <algorithm>

namespace vawen {
namespace {

struct CuePoint {
    uint32_t id;
    int32_t position;
};

struct Label {
    uint32_t cueId;
    std::string text;
};

// A body too short for the 4-byte count gives no points.
std::vector<CuePoint> ReadCuePoints(std::string_view body)
{
    std::vector<CuePoint> points;
    if (body.size() < 4)
        return points;
    uint32_t count = ReadLe32(body, 0);
    // Each point is 24 bytes; a count beyond the chunk is cut to what is there.
    uint32_t fits = static_cast<uint32_t>((body.size() - 4) / 24);
    // A 52-byte body with a count of 5 gives fits = (52 - 4) / 24 = 2, so two points are read.
    for (uint32_t i = 0; i < std::min(count, fits); ++i) {
        size_t at = 4 + size_t(i) * 24;
        points.push_back({ReadLe32(body, at), static_cast<int32_t>(ReadLe32(body, at + 4))});
    }
    return points;
}

std::vector<Label> ReadLabels(std::string_view file, const RiffChunk& list)
{
    std::vector<Label> labels;
    // The first 4 bytes of a LIST body hold its type, here "adtl"; the sub-chunks start after
    // them.
    for (const RiffChunk& sub : ReadChunks(file, list.dataOffset + 4, list.dataOffset + list.available)) {
        // Under 4 bytes there is no cue identifier, and substr(4) below would throw.
        if (sub.id != "labl" || sub.available < 4)
            continue;
        std::string_view text = sub.Body(file).substr(4);
        // The text ends at its first zero byte; without one, find gives npos and the whole rest is
        // taken.
        labels.push_back({ReadLe32(file, sub.dataOffset), std::string(text.substr(0, text.find('\0')))});
    }
    return labels;
}

} // namespace

CWaveCueList ReadWaveCues(std::string_view file, const RiffForm& form)
{
    CWaveCueList cues;
    const RiffChunk* cueChunk = form.Find("cue ");
    const RiffChunk* adtl = form.Find("LIST", "adtl");
    if (!cueChunk || !adtl)
        return cues;
    std::vector<CuePoint> points = ReadCuePoints(cueChunk->Body(file));
    std::vector<Label> labels = ReadLabels(file, *adtl);

    // The pairing is chosen once for the whole file: a single matching identifier turns off
    // pairing by order, even for cues that then get no label.
    bool anyIdMatches = std::any_of(labels.begin(), labels.end(), [&](const Label& label) {
        return std::any_of(points.begin(), points.end(), [&](const CuePoint& p) { return p.id == label.cueId; });
    });
    for (size_t i = 0; i < points.size(); ++i) {
        std::string text;
        if (anyIdMatches) {
            // If several labels carry the same identifier, the first one wins.
            auto own = std::find_if(labels.begin(), labels.end(),
                                    [&](const Label& label) { return label.cueId == points[i].id; });
            if (own != labels.end())
                text = own->text;
        } else if (i < labels.size()) {
            text = labels[i].text;
        }
        cues.Add(CWaveCue(points[i].position, std::move(text)));
    }
    return cues;
}

std::optional<size_t> FindCuePastData(const CWaveCueList& cues, uint32_t sampleCount)
{
    // The cast undoes the signed storage, so a position of 0x80000000 counts as large, not
    // negative. With 100 samples, position 100 passes and 101 is reported.
    for (size_t i = 0; i < cues.GetCount(); ++i)
        if (static_cast<uint32_t>(cues.GetAt(i).GetPosition()) > sampleCount)
            return i;
    return std::nullopt;
}

std::string CuePastDataMessage(const std::string& wavePath, const CWaveCueList& cues, size_t cue,
                               uint32_t sampleCount)
{
    // The index counts from 0 and the message from 1; an index outside the list throws in GetAt.
    return Format("The file %s has cue point %zu at sample %u, past the end of its %u samples ...", wavePath.c_str(),
                  cue + 1, static_cast<uint32_t>(cues.GetAt(cue).GetPosition()), sampleCount);
}

} // namespace vawen
