// printf-style formatting into a string, for the encoders' message texts.
#pragma once

#include <string>

namespace codec {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace codec
