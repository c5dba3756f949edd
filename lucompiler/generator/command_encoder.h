// The command translator of a family generator: the compiler's command pass
// hands it every command group and stores what it answers.
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

class CommandEncoder {
public:
    virtual ~CommandEncoder() = default;
    // Writes the encoded form of the command into `code` and answers its
    // length, or 0 when no encoder accepts the text (errors are reported).
    virtual int EncodeCommand(int line, std::string_view text, std::string& code) = 0;
    // True when `code`, answered without an error, is what the same text
    // gives wherever the pass stands in the same state as now: the pass may
    // then hand it to later commands of that text without asking again.
    virtual bool CodeFollowsFromText(std::string_view /*code*/) const { return false; }
};

} // namespace lubrik
