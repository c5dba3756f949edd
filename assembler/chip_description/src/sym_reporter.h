// The compiler's messages, each naming the section and the line (counted
// from 1 after the section's header line); and the line in the whole text.
#pragma once

#include "chip_description/sym_compiler.h"

#include <string>
#include <string_view>

namespace assembler::sym {

class SymReporter {
public:
    explicit SymReporter(SymMessageSink& sink) : sink_(sink) {}

    // The header line of the section whose lines follow, in the whole text.
    void SetSectionStart(int headerLine) { headerLine_ = headerLine; }
    void SetPlace(std::string_view section, int line)
    {
        section_ = section;
        line_ = line;
    }
    // The current line in the whole text, from 1.
    int TextLine() const { return headerLine_ + line_; }
    // "At [S] line N : 'item' word"
    void Item(std::string_view item, std::string_view word);
    // "At [S] line N : $n word"
    void Param(unsigned n, std::string_view word);
    // "At [S] line N" followed by the tail as it stands.
    void Tail(std::string_view tail);

private:
    SymMessageSink& sink_;
    std::string section_;
    int line_ = 0;
    int headerLine_ = 0;
};

} // namespace assembler::sym
