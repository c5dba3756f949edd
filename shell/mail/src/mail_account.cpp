/*
 * Turns the [MailAccount] section into an account that is either complete or absent, so callers
 * need no checks of their own. The address test is shared with the SMTP code, which applies it to
 * senders and recipients.
 */
#include "mail/mail_account.h"

#include "platform/ini_file.h"

namespace mail {

std::optional<MailAccount> ReadMailAccount(const std::filesystem::path& ideStateFile)
{
    const platform::IniFile state(ideStateFile);
    MailAccount account;
    account.server = state.ReadString("MailAccount", "SMTP Server");
    account.address = state.ReadString("MailAccount", "SMTP Email Address");
    // Stays a long until the range check: cast first, 70000 would wrap to 4464 and pass as a port.
    const long port = state.ReadInt("MailAccount", "SMTP Port", 25);
    account.allowPlaintext = state.ReadInt("MailAccount", "AllowPlaintext", 0) == 1;
    if (account.server.empty() || !IsUsableAddress(account.server) || !IsUsableAddress(account.address)
        || port < 1 || port > 65535)
        return std::nullopt;
    account.port = uint16_t(port);
    return account;
}

bool IsUsableAddress(std::string_view address)
{
    if (address.empty() || address.size() > 254)
        return false;
    // Unsigned, so that bytes from 0x80 up, as in UTF-8, do not compare as negative and fall under
    // 0x20.
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>')
            return false;
    return true;
}

} // namespace mail
