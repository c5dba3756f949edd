/*
 * Checks which [MailAccount] sections give an account and which strings pass as addresses. The
 * first test writes each section to a file and compares the result field by field; the second
 * calls the address check directly.
 */
#include "mail/mail_account.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

TEST(MailAccount, ReadsTheAccountSectionWithPort25ByDefault)
{
    platform::TemporaryFolder folder;
    // The rejected sections each lack or spoil one thing: no server, no address, angle brackets in
    // the address, a port above 65535, and at last an empty file.
    struct Case {
        const char* section;
        std::optional<uint16_t> port; // nothing: no account
        bool plaintext;
    } cases[] = {
        {"[MailAccount]\nSMTP Server=mail.example.com\nSMTP Email Address=ide@example.com\n", 25, false},
        {"[MailAccount]\nSMTP Server=mail.example.com\nSMTP Email Address=ide@example.com\nSMTP Port=587\n"
         "AllowPlaintext=1\n", 587, true},
        {"[MailAccount]\nSMTP Email Address=ide@example.com\n", std::nullopt, false},
        {"[MailAccount]\nSMTP Server=mail.example.com\n", std::nullopt, false},
        {"[MailAccount]\nSMTP Server=mail.example.com\nSMTP Email Address=<ide@example.com>\n", std::nullopt, false},
        {"[MailAccount]\nSMTP Server=mail.example.com\nSMTP Email Address=ide@example.com\nSMTP Port=70000\n",
         std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto path = folder.Write("VARLO40K.IN2", c.section);
        const std::optional<MailAccount> account = ReadMailAccount(path);
        // An ASSERT, since the lines below read both optionals and need them to agree on having a
        // value.
        ASSERT_EQ(account.has_value(), c.port.has_value()) << c.section;
        if (!account)
            continue;
        EXPECT_EQ(account->server, "mail.example.com");
        EXPECT_EQ(account->address, "ide@example.com");
        EXPECT_EQ(account->port, *c.port);
        EXPECT_EQ(account->allowPlaintext, c.plaintext);
    }
}

TEST(MailAccount, UsableAddressesHoldNoControlCharactersOrAngleBrackets)
{
    // "ann" without an "@" and an address with a space both pass: the check asks whether the text
    // fits between the brackets, not whether it is a real mailbox.
    for (const char* good : {"ann@example.com", "ann", "a b@c"})
        EXPECT_TRUE(IsUsableAddress(good)) << good;
    // The second string shows why control characters are refused: its line break would end the
    // MAIL FROM line and make the rest a command of its own.
    for (const char* bad : {"", "ann@example.com\r\nRCPT TO:<x@y>", "a\tb", "<ann@example.com>", "a>b", "a\x7f"})
        EXPECT_FALSE(IsUsableAddress(bad)) << bad;
    // One byte over the limit of 254.
    EXPECT_FALSE(IsUsableAddress(std::string(255, 'a')));
}

} // namespace
} // namespace mail
