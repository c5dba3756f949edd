/*
 * Codes one source file into a file of little-endian QXPCM words. Run first settles which bytes to
 * code: a wave becomes an .OK file through PrepareWave, a scrambled file loses its header and XOR
 * key, and other files are taken as they are. In the cue-point build ReadEvents then supplies the
 * event marks, and after the output is written the wave's own event table moves into its report.
 * Run stores the source path first because the error log entries name it.
 */
#include "qxpcm/qxpcm_coder.h"

#include "cue_points/cue_point_front_end.h"
#include "cue_points/event_coder.h"
#include "files/error_log.h"
#include "files/file_bytes.h"
#include "files/little_endian.h"
#include "messages/format.h"
#include "platform/atomic_file.h"
#include "platform/no_case.h"
#include "qxpcm/qxpcm_encoding.h"
#include "qxpcm/scrambled_voice.h"
#include "qxpcm/voice_file_paths.h"
#include "qxpcm/wave_to_ok.h"

namespace vawen {

void CQxpcmCoder::ReportError(int code, const std::string& path, size_t size)
{
    std::string text;
    switch (code) {
    case 7000: text = Format("Failed to open %s !", path.c_str()); break;
    case 7001: text = Format("Failed to allocate %zu bytes memory.", size); break;
    case 7002: text = Format("Failed to coding %s !", path.c_str()); break;
    case 7003: text = Format("Failed to decoding %s !", path.c_str()); break;
    case 7004: text = Format("Illegal cue point in %s !", path.c_str()); break;
    default: text = Format("Unimplemented QXPCM Error : %d !", code); break;
    }
    WriteErrorLog(logFolder_, sourcePath_, text);
}

CQxpcmCoder::WavePrepared CQxpcmCoder::PrepareWave(const std::string& wave, const std::string& okPath)
{
    // This build has its own front end. A wave whose event table could not be saved is still
    // coded, but without marks.
    if (build_ == QxpcmModuleBuild::CuePointEvents) {
        switch (ConvertWaveWithCuePoints(wave, okPath, console_, messages_)) {
        case CuePointResult::Failed: return WavePrepared::Failed;
        case CuePointResult::EventTableNotSaved: return WavePrepared::LegalWithoutEventTable;
        case CuePointResult::Done: return WavePrepared::Legal;
        }
    }
    EventTableOutput tables;
    if (build_ == QxpcmModuleBuild::KeyValueTables)
        tables = {EventTableForm::KeyValueLines, logFolder_};
    switch (ConvertWaveToOk(wave, okPath, console_, messages_, tables)) {
    case WaveToOkResult::NotWave:
        // Nothing was written: an old .OK beside it must not be coded instead.
        ReportError(7002, wave);
        return WavePrepared::Failed;
    // An illegal cue is logged but doesn't stop the coding; Run goes on with the .OK file and
    // returns 0 in the end.
    case WaveToOkResult::IllegalCue:
        ReportError(7004, wave);
        return WavePrepared::IllegalCue;
    case WaveToOkResult::Done:
        return WavePrepared::Legal;
    case WaveToOkResult::Failed:
        break;
    }
    return WavePrepared::Failed;
}

// The event table made for this wave is kept in its report, not beside it.
void CQxpcmCoder::MoveEventTableIntoReport(const std::string& wave)
{
    std::string infPath = ReplaceFileExtension(wave, ".INF");
    std::string tablePath = EventTableFilePath(wave);
    auto report = ReadFileBytes(infPath);
    auto table = ReadFileBytes(tablePath);
    // Without its copy in the report the table stays where it is.
    if (report && table &&
        platform::WriteFileAtomically(infPath, *report + ToCrLf("\n\nEvent Mark Info:\n") + *table)) {
        // A failed removal is ignored: the report already holds the copy.
        std::error_code ignored;
        std::filesystem::remove(tablePath, ignored);
    }
}

bool CQxpcmCoder::ReadEvents(const std::string& source, bool required, std::vector<EventFrame>& events)
{
    std::string tablePath = EventTableFilePath(source);
    auto table = ReadFileBytes(tablePath);
    // A missing optional table is no error and leaves `events` as it was.
    if (!table && !required)
        return true;
    auto read = table ? ReadEventTableFile(*table) : std::nullopt;
    if (!read) {
        WriteErrorLog(logFolder_, sourcePath_, Format("Failed to read the event table %s !", tablePath.c_str()));
        return false;
    }
    events = std::move(*read);
    return true;
}

int CQxpcmCoder::Run(const std::string& source, const std::string& output)
{
    sourcePath_ = source;
    // A source that can't be opened gives -1 and so counts as unscrambled here; the read below
    // then reports it.
    bool scrambled = IsScrambledVoiceFile(source) == 1;
    std::string workFile = source;
    bool wave = platform::EqualsNoCase(GetFileExtension(source), ".WAV");
    bool legalCues = false;
    bool ownEventTable = false;
    if (wave) {
        workFile = ReplaceFileExtension(source, ".OK");
        WavePrepared prepared = PrepareWave(source, workFile);
        if (prepared == WavePrepared::Failed)
            return -1;
        legalCues = prepared != WavePrepared::IllegalCue;
        ownEventTable = build_ == QxpcmModuleBuild::CuePointEvents && prepared == WavePrepared::Legal;
        // What is coded now is the front end's .OK file, whose samples are plain whatever the
        // source's header looked like.
        scrambled = false;
    }
    auto bytes = ReadFileBytes(workFile);
    if (!bytes) {
        ReportError(7000, workFile);
        return -1;
    }
    std::string_view body = *bytes;
    uint8_t key = 0;
    if (scrambled) {
        // The key must be read before the header is cut off. With 300 bytes of samples the length
        // is 0x12C and the key 0x2C. For unscrambled files the key stays 0, which leaves the bytes
        // unchanged in the loop below.
        key = static_cast<uint8_t>(body[8]);
        body.remove_prefix(kScrambledHeaderSize);
    }
    std::vector<uint8_t> samples(body.size());
    for (size_t i = 0; i < body.size(); ++i)
        samples[i] = static_cast<uint8_t>(body[i]) ^ key;

    std::vector<EventFrame> events;
    // A wave uses just the table its front end made in this run, so an .etb file left from earlier
    // is not applied to it. For other sources the table is optional, but a damaged one ends the
    // run.
    if (build_ == QxpcmModuleBuild::CuePointEvents && (ownEventTable || !wave) &&
        !ReadEvents(source, ownEventTable, events))
        return -1;

    console_ << "QXPCM Coding Begins ..." << '\n';
    console_ << "Dest   : " << output << '\n';
    console_ << "Source : " << source << " size : " << samples.size() << '\n';
    // Only the cue-point build has events; without them this is the live coder.
    std::vector<uint16_t> words = EncodeQxpcmWithEvents(
        samples, events, [this](size_t n) { console_ << "Now coding : " << n << '\n'; });
    console_ << "QXPCM Coding Ends !" << '\n';

    std::string out;
    out.reserve(words.size() * 2);
    for (uint16_t word : words)
        AppendLe16(out, word);
    if (!platform::WriteFileAtomically(output, out)) {
        ReportError(7000, output);
        return -1;
    }
    // Done after the output is written, so a failed write leaves the table beside the wave.
    if (ownEventTable)
        MoveEventTableIntoReport(source);
    return legalCues ? static_cast<int>(words.size()) : 0;
}

} // namespace vawen
