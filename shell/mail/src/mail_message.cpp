/*
 * Builds the complete text of a mail in memory: headers, a blank line, then either the bare body
 * or a multipart text with the body first and the attachments after it. Body line ends are made CR
 * LF and attachment bytes become base64 lines, so both fit the line-based DATA phase. Dot-stuffing
 * and the final dot are left to the connection that sends the text.
 */
#include "mail/mail_message.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace mail {
namespace {

// Base64 never holds "=_", so no encoded line can look like the boundary.
constexpr std::string_view kBoundary = "=_ambrel_part_boundary";

std::string Mailbox(const MailAddress& who)
{
    if (who.displayName.empty())
        return "<" + who.address + ">";
    return "\"" + who.displayName + "\" <" + who.address + ">";
}

// Line ends as CR LF, whatever the text came with.
std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR takes a following LF with it, so "\r\n" stays one line end, while a lone CR or a
        // lone LF also becomes one: "a\r\nb\rc\n" comes out with three.
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string Base64Lines(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / 38 + 8);
    int column = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Three bytes make 24 bits, read out as four 6-bit digits, with absent bytes as zero. "fo"
        // gives 0x666F00, digits 25, 38 and 60, so "Zm8", and "=" for the missing third byte. The
        // uint8_t casts keep bytes from 0x80 up from being sign-extended over their neighbours.
        const uint32_t group = uint32_t(uint8_t(bytes[i])) << 16
            | (left > 1 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0) | (left > 2 ? uint8_t(bytes[i + 2]) : 0);
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
        column += 4;
        // 76 is a multiple of 4, so a group is never split: 19 groups, or 57 input bytes, fill a
        // line.
        if (column == 76) {
            out += "\r\n";
            column = 0;
        }
    }
    // Ends a partly filled last line. A full one was ended in the loop, and empty input yields no
    // line at all.
    if (column > 0)
        out += "\r\n";
    return out;
}

std::string ComposeMessage(const MailMessage& message, std::string_view date)
{
    std::string text = "From: " + Mailbox(message.from) + "\r\n";
    std::string to;
    for (const MailAddress& recipient : message.to)
        to += (to.empty() ? "" : ", ") + Mailbox(recipient);
    text += "To: " + to + "\r\n";
    if (!message.replyTo.address.empty())
        text += "Reply-To: " + Mailbox(message.replyTo) + "\r\n";
    text += "Subject: " + message.subject + "\r\n";
    text += "Date: " + std::string(date) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    const std::string body = WithCrLf(message.body);
    // Without attachments the body ends just as it came, possibly without a line end;
    // SmtpConnection::Send adds one where it is missing.
    if (message.attachments.empty()) {
        text += "Content-Type: text/plain; charset=\"utf-8\"\r\n\r\n" + body;
        return text;
    }
    const std::string boundary(kBoundary);
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    // The CR LF after the body belongs to the boundary that follows, which must start a line.
    // Attachments need no extra one, since Base64Lines ends its last line itself.
    text += "--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n\r\n" + body + "\r\n";
    for (const MailAttachment& attachment : message.attachments) {
        text += "--" + boundary + "\r\n";
        text += "Content-Type: application/octet-stream; name=\"" + attachment.name + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n";
        text += "Content-Disposition: attachment; filename=\"" + attachment.name + "\"\r\n\r\n";
        text += Base64Lines(attachment.bytes);
    }
    // The two dashes after the boundary mark the end of the last part.
    text += "--" + boundary + "--\r\n";
    return text;
}

std::string CurrentMailDate()
{
    const time_t now = ::time(nullptr);
    tm utc{};
    ::gmtime_r(&now, &utc);
    // Fixed English names, because mail dates are English and strftime would follow the locale.
    // The tables match tm's counting: tm_wday 0 is Sunday and tm_mon 0 is January.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace mail
