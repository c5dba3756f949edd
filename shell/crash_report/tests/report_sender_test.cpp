/*
 * Sends crash reports over a real Qt connection to a scripted mail server on this machine and
 * checks what arrives. The fixture prepares a program folder with a log and its list; a test then
 * writes the account with Account(), which needs the port of a running server, and calls Send().
 * The outcome is read from three places: the commands and mails the server received, the archive
 * left in the folder, and the messages recorded for the user.
 */
#include "crash_report/report_sender.h"

#include "crash_report/report_archive.h"
#include "mail/qt_smtp_transport.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "scripted_smtp_server.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace crash_report {
namespace {

using mail_test::ScriptedSmtpServer;
using mail_test::SmtpScript;

// Stands in for the question to the user with fixed answers, so that consent and address can be
// varied separately.
class AnsweringConsent : public ReportConsent {
public:
    AnsweringConsent(bool agrees, std::string address) : agrees_(agrees), address_(std::move(address)) {}
    bool AgreesToSend() override { return agrees_; }
    std::string UserAddress() override { return address_; }

private:
    bool agrees_;
    std::string address_;
};

// Makes a new transport on each call, owned by the caller.
mail::TransportFactory QtTransport()
{
    return [] { return std::make_unique<mail::QtSmtpTransport>(); };
}

// The base64 part of a mail, decoded.
std::string Attachment(const std::string& mail)
{
    const std::string head = "Content-Disposition: attachment; filename=\"report.zip\"\r\n\r\n";
    const size_t begin = mail.find(head);
    // A mail without the attachment gives an empty text, which then differs from the archive it is
    // compared with.
    if (begin == std::string::npos)
        return {};
    const size_t end = mail.find("--=_ambrel_part_boundary--", begin);
    // The header text ends with the blank line, so the data starts right behind it and runs up to
    // the closing boundary. Line breaks in between are skipped by the decoder.
    const std::string encoded = mail.substr(begin + head.size(), end - begin - head.size());
    return QByteArray::fromBase64(QByteArray::fromStdString(encoded)).toStdString();
}

class ReportSenderTest : public testing::Test {
protected:
    // Writes no account, so a test that wants a connection must call Account() first.
    ReportSenderTest()
    {
        folder_.Write("ERRORLOG.TXT", "log");
        folder_.Write("crashfile.ini", "[LIST]\nNumber=1\nFile0=ERRORLOG.TXT\n");
    }
    void Account(uint16_t port)
    {
        folder_.Write("VARLO40K.IN2", "[MailAccount]\nSMTP Server=127.0.0.1\nSMTP Email Address=ide@example.com\n"
                                      "SMTP Port=" + std::to_string(port) + "\n");
    }
    // The user agrees in this helper; only the address varies. Refusal is tested through
    // SendReportWithConsent instead.
    bool Send(const std::string& userAddress)
    {
        AnsweringConsent consent(true, userAddress);
        return SendCrashReport(folder_.Path(), "reports@example.org", consent, QtTransport());
    }
    // The full text shown after a failure. It names the path of the archive so that the user can
    // mail the file by hand.
    std::string NotSentMessage() const
    {
        return "The error report was not sent.  Please send the file " + (folder_ / "report.zip").string()
            + " to reports@example.org.";
    }

    platform::TemporaryFolder folder_;
    platform::ScopedRecordingPresenter messages_;
};

TEST_F(ReportSenderTest, MailsTheArchiveFromTheUsersAddress)
{
    ScriptedSmtpServer server(SmtpScript{});
    Account(server.Port());
    ASSERT_TRUE(Send("ann@example.com"));
    // Success is silent; only failures show a message.
    EXPECT_TRUE(messages_->Messages().empty());
    const std::vector<std::string> commands = server.Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0].rfind("EHLO ", 0), 0u);
    EXPECT_EQ(commands[1], "MAIL FROM:<ann@example.com>");
    EXPECT_EQ(commands[2], "RCPT TO:<reports@example.org>");
    ASSERT_EQ(server.Mails().size(), 1u);
    const std::string mail = server.Mails()[0];
    for (const char* header : {"From: \"Reporter\" <ann@example.com>\r\n", "To: \"Receipter\" <reports@example.org>\r\n",
                               "Reply-To: \"Reporter\" <ann@example.com>\r\n", "Subject: Crash Report\r\n",
                               "\r\n\r\nAttached file is the crash report!\r\n"})
        EXPECT_NE(mail.find(header), std::string::npos) << header;
    // Compares with the file on disk, so the archive must survive the sending.
    EXPECT_EQ(Attachment(mail), folder_.Read("report.zip"));
    EXPECT_EQ(mail.find("filename=", mail.find("filename=") + 1), std::string::npos); // one attachment
}

// The envelope sender and the reply address fall back separately. "ann" has no domain: it still
// serves as the sender, but replies go to the account. An address with a line break would start a
// command of its own in the mail dialogue, so it is replaced in both places, as is an empty one.
TEST_F(ReportSenderTest, UserAddressesThatCannotServeGiveWayToTheAccounts)
{
    struct Case {
        const char* user;
        const char* from;
        const char* replyTo;
    } cases[] = {
        {"ann", "ann", "ide@example.com"},
        {"ann@example.com\r\nRCPT TO:<evil@example.net>", "ide@example.com", "ide@example.com"},
        {"", "ide@example.com", "ide@example.com"},
    };
    for (const Case& c : cases) {
        ScriptedSmtpServer server(SmtpScript{});
        Account(server.Port());
        ASSERT_TRUE(Send(c.user)) << c.from;
        EXPECT_EQ(server.Commands()[1], "MAIL FROM:<" + std::string(c.from) + ">");
        // The third command must still be the one for the report address, with nothing from the
        // user's address slipped in before it.
        EXPECT_EQ(server.Commands()[2], "RCPT TO:<reports@example.org>");
        EXPECT_NE(server.Mails()[0].find("Reply-To: \"Reporter\" <" + std::string(c.replyTo) + ">\r\n"),
                  std::string::npos);
    }
}

TEST_F(ReportSenderTest, FailuresNameTheArchiveAndTheAddress)
{
    {
        ScriptedSmtpServer server(SmtpScript().Greeting(554));
        Account(server.Port());
        EXPECT_FALSE(Send("ann@example.com"));
        // The server runs alongside the test, so its command list is complete only after the
        // session has ended.
        ASSERT_TRUE(server.WaitForSessions(1));
        // After the 554 greeting the client says goodbye without introducing itself or offering a
        // mail.
        EXPECT_EQ(server.Commands(), std::vector<std::string>{"QUIT"});
        EXPECT_EQ(messages_->Texts(), std::vector<std::string>{NotSentMessage()});
    }
    // Drops the message of the first failure, since the same text is expected exactly once again.
    messages_->Clear();
    ScriptedSmtpServer server(SmtpScript{});
    std::filesystem::remove(folder_ / "VARLO40K.IN2"); // no account
    EXPECT_FALSE(Send("ann@example.com"));
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(messages_->Texts(), std::vector<std::string>{NotSentMessage()});
}

// A refusal and a missing consent object are treated alike: the result is 0, no archive is built
// and the user sees no message.
TEST_F(ReportSenderTest, WithoutConsentNothingConnects)
{
    ScriptedSmtpServer server(SmtpScript{});
    Account(server.Port());
    AnsweringConsent refusing(false, "ann@example.com");
    EXPECT_EQ(SendReportWithConsent(folder_.Path(), "reports@example.org", &refusing, QtTransport()), 0);
    EXPECT_EQ(SendReportWithConsent(folder_.Path(), "reports@example.org", nullptr, QtTransport()), 0);
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "report.zip"));
    EXPECT_TRUE(messages_->Messages().empty());
}

} // namespace
} // namespace crash_report
