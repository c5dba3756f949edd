// Reads one number written as text: blanks and tabs first, an optional '-',
// then "0x"/"0X" and hexadecimal digits, or digits in base 16 (hexDefault)
// or base 10. The number ends at NUL, a line feed, a blank or a tab; only
// white space may follow it. A negative number is answered in two's
// complement. False (value untouched) for anything else, also for a
// magnitude above 0xFFFFFFFF.
#pragma once

#include <cstdint>
#include <string_view>

namespace assembler {

bool ParseNumber(std::string_view text, std::uint32_t& value, bool hexDefault);

} // namespace assembler
