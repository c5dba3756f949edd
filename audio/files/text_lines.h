// Lines of a text file held as bytes; a line ends at CR LF, LF or CR alone.
#pragma once

#include <string>
#include <string_view>

namespace vawen {

class TextLineReader {
public:
    explicit TextLineReader(std::string_view text) : text_(text) {}

    // The next line without its line end; false at the end of the text. A
    // last line without a line end is a line like the others.
    bool Next(std::string& line);

private:
    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace vawen
