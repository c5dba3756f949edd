/*
 * Sends one plain-text mail per call and builds the error report on top of that. The account comes
 * from the IDE state file and the report's recipient from the device settings, both found from the
 * program folder. Each send makes its own transport and connection, so no state passes from one
 * mail to the next. The time stamp is written only after a send that returned 1.
 */
#include "mail/error_report_mailer.h"

#include "mail/mail_account.h"
#include "mail/smtp_connection.h"
#include "platform/ini_file.h"
#include "settings/settings_files.h"

#include <ctime>

namespace mail {

int SmtpSendMail(const std::filesystem::path& programFolder, std::string_view recipient,
                 std::string_view subject, std::string_view body, const TransportFactory& makeTransport)
{
    const std::optional<MailAccount> account = ReadMailAccount(shell::IdeStatePath(programFolder));
    // Checked before the transport is made, so a missing account or an unusable recipient costs no
    // network wait.
    if (!account || !IsUsableAddress(recipient))
        return 0;
    SmtpConnection connection(makeTransport());
    if (!connection.Connect(*account))
        return 0;
    MailMessage message;
    message.from = {"", account->address};
    message.to = {{"", std::string(recipient)}};
    message.subject = subject;
    message.body = body;
    const bool sent = connection.Send(message);
    // The outcome is already held in `sent`: a server that accepted the mail and then fails on
    // QUIT still counts as success.
    connection.Disconnect();
    return sent ? 1 : 0;
}

int MailErrorReport(const std::filesystem::path& settingsPath, std::string_view windowTitle,
                    const std::filesystem::path& programFolder, const TransportFactory& makeTransport)
{
    const std::string recipient =
        platform::IniFile(shell::DeviceSettingsPath(programFolder)).ReadString("CrashReport", "Address");
    // The context text: nothing in the program fills it.
    const std::string context;
    const std::string body = "Version : " + std::string(windowTitle) + "\r\nContext : \r\n" + context + "\r\n";
    if (SmtpSendMail(programFolder, recipient, "K4IDE Error Report", body, makeTransport) == 1)
        StampReportTime("EMAIL", settingsPath);
    return 0;
}

bool StampReportTime(std::string_view key, const std::filesystem::path& settingsPath)
{
    return platform::IniFile(settingsPath).WriteString("WEB", key, std::to_string(long(::time(nullptr))));
}

} // namespace mail
