/*
 * Runs the mailer over a real socket against a scripted SMTP server in the same process, with the
 * settings files in a temporary folder. Each test starts the server first, since Configure writes
 * the server's port into the account. The outcome is read from what the server received and from
 * the stamp, because MailErrorReport returns 0 either way.
 */
#include "mail/error_report_mailer.h"

#include "mail/qt_smtp_transport.h"
#include "platform/ini_file.h"
#include "platform/temporary_folder.h"
#include "scripted_smtp_server.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

TransportFactory QtTransport()
{
    return [] { return std::make_unique<QtSmtpTransport>(); };
}

class ErrorReportMailerTest : public testing::Test {
protected:
    // The server address is loopback, so Connect lets mail through without TLS although
    // AllowPlaintext is not set. The state file starts without an EMAIL key, so a stamp found
    // later comes from the call under test.
    void Configure(uint16_t port)
    {
        folder_.Write("VARLO40K.INI", "[CrashReport]\nAddress=reports@example.org\n");
        folder_.Write("VARLO40K.IN2", "[MailAccount]\nSMTP Server=127.0.0.1\nSMTP Email Address=ide@example.com\n"
                                      "SMTP Port=" + std::to_string(port) + "\n");
        folder_.Write("state.ini", "[WEB]\n");
    }
    std::string Stamp() const { return platform::IniFile(folder_ / "state.ini").ReadString("WEB", "EMAIL"); }

    platform::TemporaryFolder folder_;
};

TEST_F(ErrorReportMailerTest, MailsTheTitleAndStampsTheTime)
{
    mail_test::ScriptedSmtpServer server(mail_test::SmtpScript{});
    Configure(server.Port());
    // Taken before the call, so a correct stamp can be equal or later but not earlier.
    const long before = long(::time(nullptr));
    EXPECT_EQ(MailErrorReport(folder_ / "state.ini", "VARLO40K - Demo", folder_.Path(), QtTransport()), 0);
    ASSERT_EQ(server.Mails().size(), 1u);
    const std::string mail = server.Mails()[0];
    EXPECT_NE(mail.find("Subject: K4IDE Error Report\r\n"), std::string::npos);
    // The first empty line ends the headers; the one at the end comes from the empty context text.
    EXPECT_NE(mail.find("\r\n\r\nVersion : VARLO40K - Demo\r\nContext : \r\n\r\n"), std::string::npos);
    // Command 0 is the EHLO, so MAIL FROM at 1 also shows that neither HELO nor STARTTLS came
    // between.
    EXPECT_EQ(server.Commands()[1], "MAIL FROM:<ide@example.com>");
    EXPECT_EQ(server.Commands()[2], "RCPT TO:<reports@example.org>");
    EXPECT_GE(std::stol(Stamp()), before);
}

TEST_F(ErrorReportMailerTest, AFailedSendStampsNothing)
{
    // 421 in place of 220 makes Connect fail at the greeting, before any EHLO.
    mail_test::ScriptedSmtpServer server(mail_test::SmtpScript().Greeting(421));
    Configure(server.Port());
    EXPECT_EQ(SmtpSendMail(folder_.Path(), "reports@example.org", "s", "b", QtTransport()), 0);
    EXPECT_EQ(MailErrorReport(folder_ / "state.ini", "t", folder_.Path(), QtTransport()), 0);
    EXPECT_EQ(Stamp(), "");
}

} // namespace
} // namespace mail
