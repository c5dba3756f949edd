// Word lists: a text of hexadecimal 10-bit values, each followed by a blank
// (.DAT, .EIO), compiled into 16-bit little-endian words (.DA, .EI) filled
// with 0x0038 to a multiple of 16 words, or of 32 with the fill flag.
#pragma once

#include "word_list/data_word_form.h"

#include <filesystem>
#include <string>

namespace vawen {

class CDataListCompiler {
public:
    CDataListCompiler(std::filesystem::path logFolder, bool fill32, DataWordForm form = DataWordForm::AsWritten)
        : logFolder_(std::move(logFolder)), fill32_(fill32), form_(form) {}

    // The number of words written, fill words included; -1 after the reason
    // was appended to error#XO.log, leaving no output behind.
    int Compile(const std::string& listPath, const std::string& outputPath);

private:
    std::filesystem::path logFolder_;
    bool fill32_;
    DataWordForm form_;
};

// The value of a non-empty text of upper-case hexadecimal digits below 0x8000, else -1.
int ParseHexWord(const std::string& text);
// Cuts at the first ';', trims white space, upper-cases; false when nothing is left.
bool CleanListToken(std::string& token);

} // namespace vawen
