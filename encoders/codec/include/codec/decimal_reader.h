// Reads white-space separated decimal numbers from a list file's text, one
// at a time, as the C library's "%ld" conversion does.
#pragma once

#include <cstddef>
#include <string>

namespace codec {

class DecimalReader {
public:
    explicit DecimalReader(std::string text) : text_(std::move(text)) {}

    // False at the end of the text or at anything that is not a number;
    // values beyond 32 bits are held at the nearest 32-bit limit.
    bool Next(long& value);

private:
    std::string text_;
    size_t at_ = 0;
};

} // namespace codec
