/*
 * Speaks the client side of SMTP in lock step: one command line out, one reply in, and any
 * unexpected code ends the step with false. Connect must succeed before Send, and Disconnect may
 * be called at any time. A reply code of 0 stands for a dead connection and sets broken_, which
 * keeps a later QUIT off the line. The tls_ flag records whether the handshake is done and decides
 * if mail may go out.
 */
#include "mail/smtp_connection.h"

#include "platform/no_case.h"

#include <unistd.h>

namespace mail {
namespace {

constexpr int kServiceReady = 220;
constexpr int kOk = 250;
constexpr int kStartMailInput = 354;

// The first line of an EHLO reply is the server's greeting, so the search starts at the second.
// Just the word before the first space is compared: "SIZE 1000" offers "SIZE".
bool Offers(const SmtpReply& reply, std::string_view extension)
{
    for (size_t i = 1; i < reply.lines.size(); ++i)
        if (platform::EqualsNoCase(reply.lines[i].substr(0, reply.lines[i].find(' ')), extension))
            return true;
    return false;
}

} // namespace

std::string DotStuffed(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    bool lineStart = true;
    for (char c : text) {
        // A line with a lone dot ends the mail in SMTP, so a text line "." goes out as "..", and
        // the server takes the extra dot off again. The start of the text counts as a line start
        // too.
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string LocalHostName()
{
    char name[256] = {};
    // The last byte of the zeroed buffer is held back, so even a name cut to fit stays terminated.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    for (char c : std::string_view(name))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return "localhost";
    return name;
}

SmtpConnection::SmtpConnection(std::unique_ptr<SmtpTransport> transport) : transport_(std::move(transport)) {}

SmtpConnection::~SmtpConnection()
{
    Disconnect();
}

// Collects one reply, of one line or several; the code of the last line counts. A line without
// three leading digits, or a reply of 100 lines with no last one, breaks the connection.
SmtpReply SmtpConnection::ReadReply()
{
    SmtpReply reply;
    // "250-first", "250-more", "250 last": the code, then '-' on all but the last.
    for (int lines = 0; lines < 100; ++lines) {
        const std::optional<std::string> line = transport_->ReadLine();
        if (!line || line->size() < 3)
            return Broken();
        int code = 0;
        for (int i = 0; i < 3; ++i) {
            const char c = (*line)[size_t(i)];
            if (c < '0' || c > '9')
                return Broken();
            code = code * 10 + (c - '0');
        }
        reply.code = code;
        // The text starts after the code and its separator; a bare "250" is a valid last line with
        // empty text.
        reply.lines.push_back(line->size() > 4 ? line->substr(4) : std::string());
        if (line->size() == 3 || (*line)[3] != '-')
            return reply;
    }
    return Broken();
}

SmtpReply SmtpConnection::Broken()
{
    broken_ = true;
    return {};
}

SmtpReply SmtpConnection::Command(const std::string& line)
{
    if (!transport_->Write(line + "\r\n"))
        return Broken();
    return ReadReply();
}

// Returns false in every case so that Connect can return it directly. QUIT is sent without waiting
// for the answer.
bool SmtpConnection::Fail(bool sayQuit)
{
    if (sayQuit && !broken_)
        transport_->Write("QUIT\r\n");
    transport_->Close();
    open_ = false;
    return false;
}

// Calls itself at most once: tls_ is set before the second round, which then skips STARTTLS.
bool SmtpConnection::Greet(const std::string& host)
{
    SmtpReply hello = Command("EHLO " + host);
    if (hello.code == 0)
        return false;
    // HELO brings no list of extensions, so such a session stays without TLS and Connect decides
    // whether that will do.
    if (hello.code != kOk) {
        hello = Command("HELO " + host);
        return hello.code == kOk;
    }
    if (!tls_ && Offers(hello, "STARTTLS")) {
        const SmtpReply ready = Command("STARTTLS");
        // A server that offers TLS and then refuses it gets no mail; there is no falling back to
        // clear text.
        if (ready.code != kServiceReady)
            return false;
        if (!transport_->StartTls(accountServer_)) {
            broken_ = true; // nothing more goes over this connection, not even QUIT
            return false;
        }
        tls_ = true;
        return Greet(host); // the session starts again under TLS
    }
    return true;
}

bool SmtpConnection::Connect(const MailAccount& account)
{
    // Ends an earlier session and clears its flags, so one object can connect again.
    Disconnect();
    tls_ = false;
    broken_ = false;
    accountServer_ = account.server;
    if (!transport_->Open(account.server, account.port))
        return Fail(false);
    open_ = true;
    const SmtpReply greeting = ReadReply();
    if (greeting.code == 0)
        return Fail(false);
    if (greeting.code != kServiceReady)
        return Fail(true);
    if (!Greet(LocalHostName()))
        return Fail(true);
    // Can be asked only after Greet, when tls_ is settled. What counts is the address actually
    // connected to, not the server's name.
    if (!tls_ && !account.allowPlaintext && !transport_->IsLoopbackPeer())
        return Fail(true);
    return true;
}

bool SmtpConnection::Send(const MailMessage& message)
{
    if (!open_ || !IsUsableAddress(message.from.address) || message.to.empty())
        return false;
    // All recipients are checked before the first command, so a bad one leaves the session
    // untouched.
    for (const MailAddress& recipient : message.to)
        if (!IsUsableAddress(recipient.address))
            return false;
    if (Command("MAIL FROM:<" + message.from.address + ">").code != kOk)
        return false;
    // One refused recipient fails the mail for all of them, as DATA is then never reached.
    for (const MailAddress& recipient : message.to)
        if (Command("RCPT TO:<" + recipient.address + ">").code != kOk)
            return false;
    if (Command("DATA").code != kStartMailInput)
        return false;
    std::string data = DotStuffed(ComposeMessage(message, CurrentMailDate()));
    // The closing dot must stand on a line of its own, and a plain body may end without a line
    // end.
    if (data.size() < 2 || data.compare(data.size() - 2, 2, "\r\n") != 0)
        data += "\r\n";
    // Broken() returns code 0, so this is false, and the later Disconnect sends no QUIT.
    if (!transport_->Write(data + ".\r\n"))
        return Broken().code != 0;
    return ReadReply().code == kOk;
}

void SmtpConnection::Disconnect()
{
    // Makes a second call harmless, such as the destructor's after an explicit Disconnect or a
    // failed Connect.
    if (!open_)
        return;
    if (!broken_)
        Command("QUIT");
    transport_->Close();
    open_ = false;
}

} // namespace mail
