/*
 * Cuts a byte text into lines, moving one position forward with each call.
 */
#include "files/text_lines.h"

namespace vawen {

bool TextLineReader::Next(std::string& line)
{
    if (pos_ >= text_.size())
        return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos)
        end = text_.size();
    line.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    // Steps over one line end: the first character, then an LF after a CR, so CR LF doesn't yield
    // an empty line.
    if (pos_ < text_.size() && text_[pos_++] == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
    return true;
}

} // namespace vawen
