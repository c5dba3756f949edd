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
};

} // namespace lubrik
