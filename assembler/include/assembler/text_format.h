// The one formatting path of the assembler's messages and listings. Formats
// are printf-like ("%s", "%d", "%5d", "%04X", "%c", "%%"), but the arguments
// are typed values and a missing argument reads as 0 or empty, so a format
// that came from a file can never read past what the caller passed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace assembler {

class FormatArg {
public:
    FormatArg(long long value) : number_(value) {}
    FormatArg(long value) : number_(value) {}
    FormatArg(int value) : number_(value) {}
    FormatArg(unsigned long long value) : number_(static_cast<long long>(value)) {}
    FormatArg(unsigned long value) : number_(static_cast<long long>(value)) {}
    FormatArg(unsigned value) : number_(value) {}
    FormatArg(std::string_view text) : text_(text), isText_(true) {}
    FormatArg(const std::string& text) : text_(text), isText_(true) {}
    FormatArg(const char* text) : text_(text ? text : ""), isText_(true) {}

    long long Number() const { return isText_ ? 0 : number_; }
    std::string_view Text() const { return text_; }
    bool IsText() const { return isText_; }

private:
    long long number_ = 0;
    std::string_view text_;
    bool isText_ = false;
};

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args = {});

// The conversion letters of a format in order ("%s at %5d%%" gives "sd").
std::string ConversionLetters(std::string_view format);

} // namespace assembler
