// HostMessages that keep what a converter printed and showed.
#pragma once

#include "messages/host_messages.h"

#include <string>
#include <vector>

namespace vawen::test {

struct RecordingMessages : HostMessages {
    std::vector<std::string> prints;
    std::vector<std::string> errors;
    std::vector<std::string> boxes;
    void Print(const std::string& text) override { prints.push_back(text); }
    void Error(const std::string& text) override { errors.push_back(text); }
    void Box(const std::string& text) override { boxes.push_back(text); }
};

} // namespace vawen::test
