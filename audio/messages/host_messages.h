// How the converters speak to the user: printed notes (the host's Build
// pane and log) and message boxes. The dispatcher routes both to the host.
#pragma once

#include <string>

namespace vawen {

class HostMessages {
public:
    virtual ~HostMessages() = default;
    virtual void Print(const std::string& text) = 0;
    virtual void Box(const std::string& text) = 0;
};

} // namespace vawen
