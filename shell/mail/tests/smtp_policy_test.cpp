// The conversation's rules that need no network: a transport that plays
// the server's side from a script.
#include "mail/smtp_connection.h"

#include <deque>
#include <gtest/gtest.h>

namespace mail {
namespace {

// Hands out canned lines one by one and notes what is written. Open and Write succeed whatever
// they are given, and StartTls fails, so a handshake in these tests always breaks.
class ScriptedTransport : public SmtpTransport {
public:
    // The connection owns the transport, so the written bytes go to a vector of the test's; it
    // must outlive the connection and is therefore declared first.
    ScriptedTransport(std::deque<std::string> replies, bool loopback, std::vector<std::string>& written)
        : replies_(std::move(replies)), loopback_(loopback), written_(written) {}
    bool Open(const std::string&, uint16_t) override { return true; }
    bool IsLoopbackPeer() const override { return loopback_; }
    bool Write(std::string_view bytes) override
    {
        written_.emplace_back(bytes);
        return true;
    }
    std::optional<std::string> ReadLine() override
    {
        // A script that has run out looks like a read that failed.
        if (replies_.empty())
            return std::nullopt;
        std::string line = replies_.front();
        replies_.pop_front();
        return line;
    }
    bool StartTls(const std::string&) override { return false; }
    void Close() override {}

private:
    std::deque<std::string> replies_;
    bool loopback_;
    std::vector<std::string>& written_;
};

TEST(SmtpPolicy, PlainTextGoesOnlyToThisMachineOrWhenTheAccountAllowsIt)
{
    // A greeting, an EHLO reply of two lines that offers no STARTTLS, and the answer to QUIT.
    const std::deque<std::string> server = {"220 hi", "250-there", "250 8BITMIME", "221 bye"};
    struct Case {
        bool loopback;
        bool allowPlaintext;
        bool connects;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        std::vector<std::string> written;
        SmtpConnection connection(std::make_unique<ScriptedTransport>(server, c.loopback, written));
        MailAccount account{"mail.example.com", "ide@example.com", 25, c.allowPlaintext};
        EXPECT_EQ(connection.Connect(account), c.connects);
        connection.Disconnect();
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.back(), "QUIT\r\n");
    }
}

// The server agrees to STARTTLS and the handshake then fails. Loopback and the plain-text
// permission are both given, so the test also shows that neither leads back to plain text.
TEST(SmtpPolicy, AFailedHandshakeSendsNothingMoreNotEvenQuit)
{
    std::vector<std::string> written;
    SmtpConnection connection(std::make_unique<ScriptedTransport>(
        std::deque<std::string>{"220 hi", "250-there", "250 STARTTLS", "220 go ahead"}, true, written));
    EXPECT_FALSE(connection.Connect({"mail.example.com", "ide@example.com", 25, true}));
    connection.Disconnect();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], "STARTTLS\r\n");
}

// "220-first" continues and "220 second" closes the greeting, so EHLO goes out once; "25x" is no
// three-digit code and makes Connect fail.
TEST(SmtpPolicy, MultiLineRepliesAndBrokenRepliesAreTold)
{
    std::vector<std::string> written;
    SmtpConnection connection(std::make_unique<ScriptedTransport>(
        std::deque<std::string>{"220-first", "220 second", "25x nonsense"}, true, written));
    EXPECT_FALSE(connection.Connect({"m", "a@b", 25, false}));
    ASSERT_EQ(written.size(), 1u); // EHLO; a broken reply ends the talk without QUIT
    EXPECT_EQ(written[0].rfind("EHLO ", 0), 0u);
}

} // namespace
} // namespace mail
