/*
 * Builds each message from the place last set and passes it to the sink; Item and Param shape
 * their endings and leave the rest to Tail.
 */
#include "sym_reporter.h"

namespace assembler::sym {

void SymReporter::Item(std::string_view item, std::string_view word)
{
    Tail(" : '" + std::string(item) + "' " + std::string(word));
}

void SymReporter::Param(unsigned n, std::string_view word)
{
    Tail(" : $" + std::to_string(n) + " " + std::string(word));
}

void SymReporter::Tail(std::string_view tail)
{
    sink_.Report("At [" + section_ + "] line " + std::to_string(line_) + std::string(tail));
}

} // namespace assembler::sym
