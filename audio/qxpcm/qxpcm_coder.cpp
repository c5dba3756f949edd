#include "qxpcm/qxpcm_coder.h"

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

int CQxpcmCoder::Run(const std::string& source, const std::string& output)
{
    sourcePath_ = source;
    bool scrambled = IsScrambledVoiceFile(source) == 1;
    std::string workFile = source;
    bool wave = platform::EqualsNoCase(GetFileExtension(source), ".WAV");
    bool legalCues = false;
    if (wave) {
        workFile = ReplaceFileExtension(source, ".OK");
        switch (ConvertWaveToOk(source, workFile, console_, messages_)) {
        case WaveToOkResult::Failed:
            return -1;
        case WaveToOkResult::NotWave:
            // Nothing was written: an old .OK beside it must not be coded instead.
            ReportError(7002, source);
            return -1;
        case WaveToOkResult::IllegalCue:
            ReportError(7004, source);
            break;
        case WaveToOkResult::Done:
            legalCues = true;
            break;
        }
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
        key = static_cast<uint8_t>(body[8]);
        body.remove_prefix(kScrambledHeaderSize);
    }
    std::vector<uint8_t> samples(body.size());
    for (size_t i = 0; i < body.size(); ++i)
        samples[i] = static_cast<uint8_t>(body[i]) ^ key;

    console_ << "QXPCM Coding Begins ..." << '\n';
    console_ << "Dest   : " << output << '\n';
    console_ << "Source : " << source << " size : " << samples.size() << '\n';
    std::vector<uint16_t> words =
        EncodeQxpcm(samples, [this](size_t n) { console_ << "Now coding : " << n << '\n'; });
    console_ << "QXPCM Coding Ends !" << '\n';

    std::string out;
    out.reserve(words.size() * 2);
    for (uint16_t word : words)
        AppendLe16(out, word);
    if (!platform::WriteFileAtomically(output, out)) {
        ReportError(7000, output);
        return -1;
    }
    return legalCues ? static_cast<int>(words.size()) : 0;
}

} // namespace vawen
