// The conversation over a real socket with a mail server on 127.0.0.1.
#include "mail/qt_smtp_transport.h"
#include "mail/smtp_connection.h"
#include "scripted_smtp_server.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace mail {
namespace {

using mail_test::ScriptedSmtpServer;
using mail_test::SmtpScript;

// The body has bare "\n" endings, no newline at its end, and two lines that begin with dots, so
// one message exercises both the line endings and the dot-stuffing.
MailMessage TestMessage()
{
    MailMessage message;
    message.from = {"Reporter", "ann@example.com"};
    message.to = {{"Receipter", "reports@example.org"}};
    message.subject = "Crash Report";
    message.body = "first\n.hidden\n..two";
    return message;
}

// Reads the port, so the server must exist by now. The last field withholds the permission for
// plain text; the plain sessions below pass because the peer is this machine.
MailAccount AccountFor(const ScriptedSmtpServer& server)
{
    return {"127.0.0.1", "ide@example.com", server.Port(), false};
}

// Adds the test authority to what the transport trusts; a transport made without this step fails
// the handshake with the scripted server.
std::unique_ptr<QtSmtpTransport> TrustingTestAuthority()
{
    auto transport = std::make_unique<QtSmtpTransport>();
    transport->AddCaCertificates(QSslCertificate::fromPath(QString::fromStdString(mail_test::TestCaPath())));
    return transport;
}

// Keeps the case as the client sent it, unlike the server's own lookup, so the expected lists also
// demand upper-case verbs.
std::vector<std::string> Verbs(const std::vector<std::string>& commands)
{
    std::vector<std::string> verbs;
    for (const std::string& command : commands)
        verbs.push_back(command.substr(0, command.find_first_of(" :")));
    return verbs;
}

TEST(SmtpLoopback, SendsEhloEnvelopeAndDotStuffedData)
{
    ScriptedSmtpServer server(SmtpScript{});
    SmtpConnection connection(std::make_unique<QtSmtpTransport>());
    ASSERT_TRUE(connection.Connect(AccountFor(server)));
    ASSERT_TRUE(connection.Send(TestMessage()));
    connection.Disconnect();

    const std::vector<std::string> commands = server.Commands();
    EXPECT_EQ(Verbs(commands), (std::vector<std::string>{"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}));
    EXPECT_EQ(commands[1], "MAIL FROM:<ann@example.com>");
    EXPECT_EQ(commands[2], "RCPT TO:<reports@example.org>");
    ASSERT_EQ(server.Mails().size(), 1u);
    // Each leading dot gains one more: ".hidden" travels as "..hidden" and "..two" as "...two".
    // The "\r\n" in front of "first" ties the match to the start of a line.
    EXPECT_NE(server.Mails()[0].find("\r\nfirst\r\n..hidden\r\n...two\r\n"), std::string::npos);
}

TEST(SmtpLoopback, RepliesDecideWhatIsSentAndRefusalsEndWithQuit)
{
    // Each row scripts one deviation from the usual replies. The verbs are the whole conversation
    // expected, in order: a 554 greeting is answered with QUIT alone, and a refused EHLO is
    // followed by HELO before the client gives up.
    struct Case {
        const char* what;
        SmtpScript script;
        bool connects;
        bool sends;
        std::vector<std::string> verbs;
    } cases[] = {
        {"greeting 554", SmtpScript().Greeting(554), false, false, {"QUIT"}},
        {"EHLO refused, HELO taken", SmtpScript().Reply("EHLO", 502), true, true,
         {"EHLO", "HELO", "MAIL", "RCPT", "DATA", "QUIT"}},
        {"HELO refused too", SmtpScript().Reply("EHLO", 502).Reply("HELO", 501), false, false,
         {"EHLO", "HELO", "QUIT"}},
        {"STARTTLS then 454", SmtpScript().OfferStartTls().Reply("STARTTLS", 454), false, false,
         {"EHLO", "STARTTLS", "QUIT"}},
        {"login wanted", SmtpScript().Reply("MAIL", 530), true, false, {"EHLO", "MAIL", "QUIT"}},
        {"recipient refused", SmtpScript().Reply("RCPT", 550), true, false, {"EHLO", "MAIL", "RCPT", "QUIT"}},
        {"data refused", SmtpScript().Reply(".", 554), true, false, {"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}},
    };
    for (const Case& c : cases) {
        ScriptedSmtpServer server(c.script);
        SmtpConnection connection(std::make_unique<QtSmtpTransport>());
        EXPECT_EQ(connection.Connect(AccountFor(server)), c.connects) << c.what;
        if (c.connects) {
            EXPECT_EQ(connection.Send(TestMessage()), c.sends) << c.what;
        }
        connection.Disconnect();
        // The server's thread may still be reading QUIT when Disconnect returns; only an ended
        // session has its full list of commands.
        ASSERT_TRUE(server.WaitForSessions(1)) << c.what;
        EXPECT_EQ(Verbs(server.Commands()), c.verbs) << c.what;
        // Follows DATA and not c.sends: in the "data refused" row Send fails, yet the server has
        // taken the text before it answers 554, so one mail is expected.
        const bool dataSent = std::count(c.verbs.begin(), c.verbs.end(), "DATA") == 1;
        EXPECT_EQ(server.Mails().size(), dataSent ? 1u : 0u) << c.what;
    }
}

// Runs the same script twice, first with a transport that lacks the test authority, then with one
// that has it. The first must fail in the handshake and send nothing after STARTTLS, not even
// QUIT.
TEST(SmtpLoopback, StartTlsIsTakenWheneverOfferedAndTheCertificateVerified)
{
    const SmtpScript script = SmtpScript().OfferStartTls();
    {
        ScriptedSmtpServer server(script); // a certificate of an authority nobody trusts
        SmtpConnection connection(std::make_unique<QtSmtpTransport>());
        EXPECT_FALSE(connection.Connect(AccountFor(server)));
        ASSERT_TRUE(server.WaitForSessions(1));
        EXPECT_EQ(Verbs(server.Commands()), (std::vector<std::string>{"EHLO", "STARTTLS"}));
    }
    ScriptedSmtpServer server(script);
    SmtpConnection connection(TrustingTestAuthority());
    ASSERT_TRUE(connection.Connect(AccountFor(server)));
    ASSERT_TRUE(connection.Send(TestMessage()));
    connection.Disconnect();
    EXPECT_TRUE(server.Encrypted());
    // EHLO comes twice because what the server offered before TLS no longer counts; the second
    // answer leaves STARTTLS out, as the socket is encrypted by then.
    EXPECT_EQ(Verbs(server.Commands()), (std::vector<std::string>{"EHLO", "STARTTLS", "EHLO", "MAIL", "RCPT", "DATA", "QUIT"}));
    EXPECT_EQ(server.Mails().size(), 1u);
}

// The server holds the connection open without a greeting, so Connect can fail only by the
// transport's own limit, set to 200 here.
TEST(SmtpLoopback, ASilentServerTimesOutWithoutQuit)
{
    ScriptedSmtpServer server(SmtpScript().Silent());
    SmtpConnection connection(std::make_unique<QtSmtpTransport>(200));
    EXPECT_FALSE(connection.Connect(AccountFor(server)));
    connection.Disconnect();
    EXPECT_TRUE(server.Commands().empty());
}

TEST(SmtpLoopback, NoServerListeningIsAFailure)
{
    std::unique_ptr<ScriptedSmtpServer> server = std::make_unique<ScriptedSmtpServer>(SmtpScript{});
    // Taken before the reset, since the port is read from the living server. Destroying the server
    // joins its thread and closes the listening socket.
    const MailAccount account = AccountFor(*server);
    server.reset(); // the port is free again
    SmtpConnection connection(std::make_unique<QtSmtpTransport>(2000));
    EXPECT_FALSE(connection.Connect(account));
}

} // namespace
} // namespace mail
