// The account the program mails through, from [MailAccount] of the IDE
// state file. No password is kept anywhere: a server that wants a login
// gets no mail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mail {

struct MailAccount {
    std::string server;
    std::string address; // "SMTP Email Address": the sender when no other is usable
    uint16_t port = 25;
    bool allowPlaintext = false; // mail without TLS to a server that is not on this machine
};

// Nothing when the server or a usable address is missing, or the port is
// not a port.
std::optional<MailAccount> ReadMailAccount(const std::filesystem::path& ideStateFile);

// An address that can stand between "<" and ">" in a command and a header:
// not empty, at most 254 bytes, no control characters, no "<" or ">".
bool IsUsableAddress(std::string_view address);

} // namespace mail
