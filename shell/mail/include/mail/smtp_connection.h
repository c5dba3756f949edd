// One SMTP conversation: greeting, EHLO (HELO when refused), STARTTLS
// whenever the server offers it, then one mail per Send, QUIT at the end.
// Mail goes in the clear only to a server on this machine or when the
// account allows it.
#pragma once

#include "mail/mail_account.h"
#include "mail/mail_message.h"
#include "mail/smtp_transport.h"

#include <memory>
#include <string>
#include <vector>

namespace mail {

struct SmtpReply {
    int code = 0; // 0 when no reply came
    std::vector<std::string> lines; // the text after the code of each line
};

class SmtpConnection {
public:
    explicit SmtpConnection(std::unique_ptr<SmtpTransport> transport);
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // Opens the session up to the point where mail can be sent. False (and
    // the connection closed) on any failure; a server that answered gets QUIT.
    bool Connect(const MailAccount& account);
    // MAIL FROM the sender, RCPT TO each recipient, DATA with the composed
    // text, dot-stuffed. False on a refusal or a broken connection.
    bool Send(const MailMessage& message);
    // QUIT and close.
    void Disconnect();

private:
    SmtpReply Command(const std::string& line);
    SmtpReply ReadReply();
    SmtpReply Broken(); // marks the connection unusable: no QUIT goes over it
    bool Greet(const std::string& host);
    bool Fail(bool sayQuit);

    std::unique_ptr<SmtpTransport> transport_;
    std::string accountServer_; // the name the certificate must carry
    bool open_ = false;
    bool tls_ = false;
    bool broken_ = false;
};

// Doubles every "." that starts a line: the text is CR LF text.
std::string DotStuffed(std::string_view text);

// The name this machine gives itself in EHLO.
std::string LocalHostName();

} // namespace mail
