/*
 * Converts a wave in one pass: the file is read whole, its RIFF chunks are checked step by step,
 * and a refusal returns early. The report is written as soon as the format is known, the sample
 * file once the cues have passed their checks, and the event tables last. The cues travel as a
 * list of CueEvent in the order of the wave's cue list, with one time for each table, and
 * TableEvents draws the rows of a single table from it.
 */
#include "qxpcm/wave_to_ok.h"

#include "files/file_bytes.h"
#include "messages/format.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "qxpcm/event_timing_tables.h"
#include "qxpcm/key_value_tables.h"
#include "qxpcm/voice_file_paths.h"
#include "qxpcm/wave_report.h"
#include "wave/riff_chunks.h"
#include "wave/wave_cues.h"
#include "wave/wave_file.h"

#include <array>
#include <optional>

namespace vawen {
namespace {

constexpr const char* kCannotSaveTables = "Cannot save the data of cue point\n";

// One cue of the wave. The times are filled in for legal events alone and stay zero for the
// others, which TableEvents leaves out.
struct CueEvent {
    uint32_t position;
    int event; // 0 for an illegal label
    std::array<uint32_t, kEventTimingTableCount> times{};
};

// "e1" to "e15" exactly; 0 for anything else.
int EventOfLabel(const std::string& label)
{
    // Whole labels are compared, so "e01", "E1" and "e16" all end at 0.
    for (int event = 1; event <= 15; ++event)
        if (label == "e" + std::to_string(event))
            return event;
    return 0;
}

// The legal events at their times in `table`.
std::vector<TimedEvent> TableEvents(const std::vector<CueEvent>& events, int table)
{
    std::vector<TimedEvent> timed;
    for (const CueEvent& cue : events)
        if (cue.event != 0)
            timed.push_back({cue.times[table], cue.event});
    return timed;
}

// The live build shows a failure in a message box, the second build prints it.
bool WriteEventTables(const std::string& wavePath, const std::vector<CueEvent>& events,
                      const EventTableOutput& tables, std::ostream& console, HostMessages& messages)
{
    bool keyValue = tables.form == EventTableForm::KeyValueLines;
    // Whether a table is empty depends on the event numbers and not on the times, so table 0
    // answers for all of them. Without a legal event, one file in the current folder takes the
    // place of the tables.
    if (keyValue && TableEvents(events, 0).empty()) {
        if (platform::WriteFileAtomically(platform::ResolveUserPath(kNoEventFileName, tables.currentFolder),
                                          kNoEventText))
            return true;
        console << kCannotSaveTables;
        return false;
    }
    // "x/a.wav" becomes "x/a.dat" here, and the suffix of each table then goes in before ".dat".
    std::string tableBase = ReplaceFileExtension(wavePath, ".dat");
    // The first failed write ends the loop, and the tables written before it stay on disk.
    for (int t = 0; t < (keyValue ? kKeyValueTableCount : kEventTimingTableCount); ++t) {
        std::string tablePath = AppendToFileName(tableBase, EventTimingTableSuffix(t));
        std::string text = keyValue ? KeyValueTableText(tablePath, TableEvents(events, t))
                                    : EventTimingTableText(TableEvents(events, t));
        if (!platform::WriteFileAtomically(tablePath, ToCrLf(text))) {
            if (keyValue)
                console << kCannotSaveTables;
            else
                messages.Box(kCannotSaveTables);
            return false;
        }
        console << Format("%s is created...\n", tablePath.c_str());
    }
    return true;
}

} // namespace

WaveToOkResult ConvertWaveToOk(const std::string& wavePath, const std::string& okPath,
                               std::ostream& console, HostMessages& messages, const EventTableOutput& tables)
{
    auto file = ReadFileBytes(wavePath);
    const char* path = wavePath.c_str();
    if (!file) {
        console << Format("The file %s can't open for read ...", path) << '\n';
        return WaveToOkResult::NotWave;
    }
    // A RIFF form begins with 12 bytes: the id, the size and the form type, four bytes each.
    if (file->size() < 12) {
        console << Format("The file %s too smaller than 12 ...", path) << '\n';
        return WaveToOkResult::NotWave;
    }
    auto form = ReadRiffForm(*file);
    if (!form) {
        console << Format("The file %s loss 'RIFF' string ...", path) << '\n';
        return WaveToOkResult::NotWave;
    }
    if (form->formType != "WAVE") {
        console << Format("The file %s loss 'WAVE' string ...", path) << '\n';
        return WaveToOkResult::NotWave;
    }
    const RiffChunk* fmt = form->Find("fmt ");
    // The fields of a PCM format fill 16 bytes, so a shorter chunk is refused before it is parsed.
    if (!fmt || fmt->available < 16) {
        console << Format("The file %s loss 'fmt ' string ...", path) << '\n';
        return WaveToOkResult::Failed;
    }
    WaveFormat format = ParseWaveFormat(fmt->Body(*file));
    const RiffChunk* data = form->Find("data");

    std::string report =
        WaveReportHead(wavePath, okPath, format.channels == 1 ? "\nMono   Sound." : "\nStereo Sound.", format);
    if (format.channels != 1)
        report += "\n\nError : Stereo Type can't be used in TQ500 series !";
    else if (data)
        report += Format("\nData Len = %ld bytes.", static_cast<long>(data->size));
    // The report goes out before the refusals below, so a stereo wave, a missing data chunk or an
    // unsupported sample size still leaves an .INF file that shows the format.
    std::string infPath = ReplaceFileExtension(okPath, ".INF");
    if (!platform::WriteFileAtomically(infPath, ToCrLf(report))) {
        console << Format("The file %s can't open for write ...", infPath.c_str()) << '\n';
        return WaveToOkResult::Failed;
    }
    if (format.channels != 1)
        return WaveToOkResult::Failed;
    if (!data) {
        console << Format("The file %s loss 'data' string ...", path) << '\n';
        return WaveToOkResult::Failed;
    }
    // This must stay ahead of the sample count below: with fewer than 8 bits, bitsPerSample / 8
    // would be zero and the division by it undefined.
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        console << NotEightOrSixteenBits(wavePath) << '\n';
        return WaveToOkResult::Failed;
    }
    // The first table counts in samples per millisecond.
    if (format.sampleRate < 1000) {
        console << Format("The file %s has a sample rate below 1000 Hz ...", path) << '\n';
        return WaveToOkResult::Failed;
    }
    CWaveCueList cues = ReadWaveCues(*file, *form);
    if (cues.GetCount() > kMaxCuePoints) {
        console << Format("The file %s has more than %zu cue points ...", path, kMaxCuePoints) << '\n';
        return WaveToOkResult::Failed;
    }
    // A cue past the samples would stretch the tables over time the voice never plays.
    const uint32_t sampleCount = data->available / (format.bitsPerSample / 8);
    // Only whole samples count: 2001 available bytes at 16 bits make 1000 samples.
    if (std::optional<size_t> late = FindCuePastData(cues, sampleCount)) {
        console << CuePastDataMessage(wavePath, cues, *late, sampleCount) << '\n';
        return WaveToOkResult::Failed;
    }
    if (!platform::WriteFileAtomically(okPath, UnsignedSamples(data->Body(*file), format.bitsPerSample))) {
        console << Format("The file %s can't open for write ...", okPath.c_str()) << '\n';
        return WaveToOkResult::Failed;
    }
    const bool cueDirectlyAfterData = form->Follows("data", "cue ");
    std::vector<CueEvent> events;
    bool illegal = false;
    for (size_t i = 0; i < cues.GetCount(); ++i) {
        CueEvent cue{static_cast<uint32_t>(cues.GetAt(i).GetPosition()), EventOfLabel(cues.GetAt(i).GetLabel())};
        // An illegal label doesn't stop the conversion. The cue stays in the list with event 0, so
        // the numbers printed below still match the wave's cues, and only the final result tells
        // the caller.
        if (cue.event == 0) {
            illegal = true;
            console << Format("Illegal event at Cue%zu, please assign the event again.\n", i + 1);
        } else {
            for (int t = 0; t < kEventTimingTableCount; ++t)
                cue.times[t] = EventTimingTableTime(t, cue.position, format.sampleRate, cueDirectlyAfterData);
        }
        events.push_back(cue);
    }
    for (size_t i = 0; i < events.size(); ++i)
        console << Format("cue%zu at point%u, frm%u with event%d\n", i + 1, events[i].position,
                          events[i].times[0], events[i].event);

    // The .INF and .OK files are written by now, and they stay when a table fails.
    if (!WriteEventTables(wavePath, events, tables, console, messages))
        return WaveToOkResult::Failed;
    return illegal ? WaveToOkResult::IllegalCue : WaveToOkResult::Done;
}

} // namespace vawen
