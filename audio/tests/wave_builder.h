// Builds RIFF "WAVE" files byte by byte, so each test shows the exact chunk
// layout it is about.
#pragma once

#include "files/little_endian.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vawen::test {

inline std::string Le16(uint16_t value)
{
    std::string bytes;
    AppendLe16(bytes, value);
    return bytes;
}

inline std::string Le32(uint32_t value)
{
    std::string bytes;
    AppendLe32(bytes, value);
    return bytes;
}

inline std::string Chunk(const std::string& id, const std::string& body)
{
    std::string chunk = id + Le32(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

inline std::string Riff(const std::string& chunks, const std::string& form = "WAVE")
{
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + form + chunks;
}

// A PCM "fmt " chunk; `withExtraSize` gives the 18-byte form.
inline std::string Fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1, bool withExtraSize = true)
{
    std::string body;
    AppendLe16(body, tag);
    AppendLe16(body, channels);
    body += Le32(rate);
    body += Le32(rate * channels * bits / 8);
    AppendLe16(body, static_cast<uint16_t>(channels * bits / 8));
    AppendLe16(body, bits);
    if (withExtraSize)
        AppendLe16(body, 0);
    return Chunk("fmt ", body);
}

inline std::string Data16(const std::vector<int16_t>& samples)
{
    std::string body;
    for (int16_t s : samples)
        AppendLe16(body, static_cast<uint16_t>(s));
    return Chunk("data", body);
}

struct CuePointAt {
    uint32_t id;
    uint32_t position;
};

inline std::string Cues(const std::vector<CuePointAt>& cues)
{
    std::string body = Le32(static_cast<uint32_t>(cues.size()));
    for (const CuePointAt& cue : cues)
        body += Le32(cue.id) + Le32(cue.position) + "data" + Le32(0) + Le32(0) + Le32(cue.position);
    return Chunk("cue ", body);
}

// An "adtl" list of "labl" chunks: (cue identifier, label).
inline std::string Labels(const std::vector<std::pair<uint32_t, std::string>>& labels)
{
    std::string body = "adtl";
    for (const auto& [id, text] : labels)
        body += Chunk("labl", Le32(id) + text + '\0');
    return Chunk("LIST", body);
}

// A 16-bit mono wave of `count` samples of a low tone with the given cue
// labels, each cue i at sample 100 * (i + 1) with identifier i + 1.
inline std::string LabelledWave(const std::vector<std::string>& labels, size_t count = 4000, uint32_t rate = 8000)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>((i % 40 < 20 ? 1000 : -1000));
    std::vector<CuePointAt> cues;
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (size_t i = 0; i < labels.size(); ++i) {
        cues.push_back({uint32_t(i + 1), uint32_t(100 * (i + 1))});
        texts.push_back({uint32_t(i + 1), labels[i]});
    }
    std::string chunks = Fmt(1, rate, 16) + Data16(samples);
    if (!labels.empty())
        chunks += Cues(cues) + Labels(texts);
    return Riff(chunks);
}

} // namespace vawen::test
