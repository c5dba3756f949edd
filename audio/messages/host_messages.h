// How the converters speak to the user: printed notes (the host's Build
// pane and log), errors of the build and message boxes. The dispatcher
// routes them to the host.
#pragma once

#include <string>

namespace vawen {

class HostMessages {
public:
    virtual ~HostMessages() = default;
    virtual void Print(const std::string& text) = 0;
    // Says why a conversion failed where a missing source would not (the
    // host shows it as an error and names no other reason).
    virtual void Error(const std::string& text) = 0;
    virtual void Box(const std::string& text) = 0;
};

} // namespace vawen
