/*
 * Reads signed decimal numbers one after another, skipping white space before each, and keeps its
 * place in the text when none follows.
 */
#include "codec/decimal_reader.h"

#include <cctype>
#include <cstdint>

namespace codec {

bool DecimalReader::Next(long& value)
{
    size_t at = at_;
    while (at < text_.size() && std::isspace(static_cast<unsigned char>(text_[at])))
        ++at;
    const bool negative = at < text_.size() && text_[at] == '-';
    if (at < text_.size() && (text_[at] == '-' || text_[at] == '+'))
        ++at;
    const size_t digits = at;
    long long magnitude = 0;
    // All digits are consumed, but the magnitude stops growing past INT32_MAX, so it can't
    // overflow: 99999999999 ends up as 2147483647.
    for (; at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at])); ++at)
        if (magnitude <= INT32_MAX)
            magnitude = magnitude * 10 + (text_[at] - '0');
    if (at == digits)
        return false;
    at_ = at;
    const long long signedValue = negative ? -magnitude : magnitude;
    value = long(signedValue < INT32_MIN ? INT32_MIN : signedValue > INT32_MAX ? INT32_MAX : signedValue);
    return true;
}

} // namespace codec
