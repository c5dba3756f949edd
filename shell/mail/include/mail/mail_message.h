// A mail as it goes over SMTP: the envelope and the text after DATA, with
// its headers, as MIME with base64 attachments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail {

struct MailAddress {
    std::string displayName; // "" for none
    std::string address;
};

struct MailAttachment {
    std::string name; // the name the recipient sees
    std::string bytes;
};

struct MailMessage {
    MailAddress from;
    std::vector<MailAddress> to;
    MailAddress replyTo; // left out when its address is empty
    std::string subject;
    std::string body; // plain text, lines ending in "\n" or "\r\n"
    std::vector<MailAttachment> attachments;
};

// The message text with CR LF line ends (not yet dot-stuffed). `date` is
// the Date header's value.
std::string ComposeMessage(const MailMessage& message, std::string_view date);

// The current time as a Date header wants it: "Mon, 14 Dec 2026 14:45:58 +0000".
std::string CurrentMailDate();

// Standard base64 in lines of 76 characters, each ending in CR LF.
std::string Base64Lines(std::string_view bytes);

} // namespace mail
