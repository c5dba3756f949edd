// The compiler's messages, each naming the section and the line (counted
// from 1 after the section's header line).
#pragma once

#include "chip_description/sym_compiler.h"

#include <string>
#include <string_view>

namespace assembler::sym {

class SymReporter {
public:
    explicit SymReporter(SymMessageSink& sink) : sink_(sink) {}

    void SetPlace(std::string_view section, int line)
    {
        section_ = section;
        line_ = line;
    }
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
};

} // namespace assembler::sym
