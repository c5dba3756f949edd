/*
 * Compares encoder, dot-stuffing and composed mail with exact expected texts, so a changed header
 * order or line end shows up at once. No connection is involved: DotStuffed is a free function and
 * the date is passed in.
 */
#include "mail/mail_message.h"
#include "mail/smtp_connection.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

TEST(MailMessage, Base64PadsAndBreaksLinesAt76)
{
    // The lengths 0 to 3 cover both paddings and none. The last case has a zero byte, hence its
    // explicit length, and high bytes that sign extension would spoil: 0xFF00FE gives the digits
    // 63, 48, 3 and 62, "/wD+".
    struct Case {
        std::string bytes;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg==\r\n"},
        {"fo", "Zm8=\r\n"},
        {"foo", "Zm9v\r\n"},
        {std::string("\xff\x00\xfe", 3), "/wD+\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64Lines(c.bytes), c.encoded) << c.bytes.size();
    // 57 bytes fill exactly one line of 76 characters.
    std::string line;
    // "aaa" encodes to "YWFh", so 19 of these stand for 57 bytes.
    for (int i = 0; i < 19; ++i)
        line += "YWFh";
    EXPECT_EQ(Base64Lines(std::string(57, 'a')), line + "\r\n");
    // The 58th byte opens a second line and is padded there.
    EXPECT_EQ(Base64Lines(std::string(58, 'a')), line + "\r\nYQ==\r\n");
}

TEST(MailMessage, DotStuffingDoublesOnlyLeadingDots)
{
    // Covers a lone dot, a dot before text, a dot at a line's end, which stays single, and two
    // leading dots, which gain just one.
    EXPECT_EQ(DotStuffed(".\r\n.a\r\nb.\r\n..\r\n"), "..\r\n..a\r\nb.\r\n...\r\n");
}

TEST(MailMessage, ComposesHeadersBodyAndAttachment)
{
    MailMessage message;
    message.from = {"Reporter", "ann@example.com"};
    message.to = {{"Receipter", "reports@example.org"}};
    message.replyTo = {"Reporter", "ann@example.com"};
    message.subject = "Crash Report";
    // A bare "\n" and no final line end, to show that the first becomes CR LF and what follows the
    // body in each form.
    message.body = "line one\nline two";
    message.attachments = {{"report.zip", "PK"}};
    const std::string text = ComposeMessage(message, "Mon, 14 Dec 2026 14:45:58 +0000");
    EXPECT_EQ(text,
              "From: \"Reporter\" <ann@example.com>\r\n"
              "To: \"Receipter\" <reports@example.org>\r\n"
              "Reply-To: \"Reporter\" <ann@example.com>\r\n"
              "Subject: Crash Report\r\n"
              "Date: Mon, 14 Dec 2026 14:45:58 +0000\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/mixed; boundary=\"=_ambrel_part_boundary\"\r\n\r\n"
              "--=_ambrel_part_boundary\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n\r\n"
              "line one\r\nline two\r\n"
              "--=_ambrel_part_boundary\r\n"
              "Content-Type: application/octet-stream; name=\"report.zip\"\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"report.zip\"\r\n\r\n"
              "UEs=\r\n"
              "--=_ambrel_part_boundary--\r\n");
    // Without attachments the mail is a single part, with no boundary and no line end added after
    // the body.
    message.attachments.clear();
    message.replyTo = {};
    const std::string plain = ComposeMessage(message, "D");
    EXPECT_EQ(plain.substr(plain.find("Subject")),
              "Subject: Crash Report\r\nDate: D\r\nMIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=\"utf-8\"\r\n\r\nline one\r\nline two");
}

} // namespace
} // namespace mail
