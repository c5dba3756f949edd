// The melody score translator: a score in numbered notation (.MLD) into the
// chip's melody data (.MDY). Failures are appended to error#XO.log in the
// log folder, which also receives the tempo index ("xxxTMP0.TMP").
#pragma once

#include "files/text_lines.h"
#include "melody/score_text.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vawen {

class TSong {
public:
    TSong(std::filesystem::path logFolder, bool fill32, DataWordForm rawWordForm = DataWordForm::AsWritten)
        : logFolder_(std::move(logFolder)), fill32_(fill32), rawWordForm_(rawWordForm) {}

    // 1 when the .MDY was written, -1 after the reason was logged. The
    // output is written only after the whole score was read.
    int Translate(const std::string& scorePath, const std::string& outputPath);

    // Logs the message of a failure code; `text` is the line, token or path
    // the message names.
    void NotifyFail(int code, const std::string& text = {});

private:
    enum Keyword { kTempo, kMajor, kSingleTone, kTone1, kTone2, kNoKeyword };

    bool ReadLine(std::string& line);
    bool NextCleanLine(std::string& line);
    bool ReadHeader();
    bool ReadModeLine(Keyword lowest);
    bool ReadMajorValue();
    void WriteTempoIndex(const std::string& digits);
    bool ReadBody();
    bool Fail(int code, const std::string& text = {});

    std::filesystem::path logFolder_;
    bool fill32_;
    DataWordForm rawWordForm_;

    std::string scorePath_;
    TextLineReader* lines_ = nullptr;
    int lineCount_ = 0;
    Transposition transposition_;
    Keyword mode_ = kNoKeyword;
    bool singleVoice_ = false;
    bool complete_[2] = {false, false};
    std::vector<MelodyNote> voices_[2];
};

} // namespace vawen
