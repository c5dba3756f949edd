/*
 * Builds the report archive and mails it to the report address once the user has agreed.
 * SendReportWithConsent asks first, and SendCrashReport then goes through archive, account,
 * connection and message in that order. A step that reports failure ends in NotSent, which asks
 * the user to send the archive by hand.
 */
#include "crash_report/report_sender.h"

#include "crash_report/report_archive.h"
#include "mail/mail_account.h"
#include "mail/smtp_connection.h"
#include "paths/app_message.h"
#include "platform/regular_file.h"
#include "settings/settings_files.h"

namespace crash_report {
namespace {

// Returns false in every case, so that callers can show the message and fail in one statement.
bool NotSent(const std::filesystem::path& archive, std::string_view reportAddress)
{
    shell::AppMessageBox("The error report was not sent.  Please send the file " + archive.string() + " to "
                         + std::string(reportAddress) + ".");
    return false;
}

} // namespace

bool SendCrashReport(const std::filesystem::path& programFolder, std::string_view reportAddress,
                     ReportConsent& consent, const TransportFactory& makeTransport)
{
    const std::filesystem::path archive = programFolder / kReportArchiveName;
    if (!BuildReportArchive(programFolder))
        return NotSent(archive, reportAddress);
    const std::optional<mail::MailAccount> account = mail::ReadMailAccount(shell::IdeStatePath(programFolder));
    if (!account || !mail::IsUsableAddress(reportAddress))
        return NotSent(archive, reportAddress);

    mail::SmtpConnection connection(makeTransport());
    if (!connection.Connect(*account))
        return NotSent(archive, reportAddress);

    const std::string user = consent.UserAddress();
    const bool userUsable = mail::IsUsableAddress(user);
    mail::MailMessage message;
    message.from = {"Reporter", userUsable ? user : account->address};
    message.to = {{"Receipter", std::string(reportAddress)}};
    // Replies need a full address: a usable user text without '@' can still be the sender, but
    // replies then go to the account's address.
    message.replyTo = {"Reporter", userUsable && user.find('@') != std::string::npos ? user : account->address};
    message.subject = "Crash Report";
    message.body = "Attached file is the crash report!";
    message.attachments = {{kReportArchiveName, platform::ReadRegularFile(archive).value_or(std::string())}};
    const bool sent = connection.Send(message);
    connection.Disconnect();
    // NotSent runs only if sending failed.
    return sent || NotSent(archive, reportAddress);
}

// Returns 0 when the report was sent, the user declined or there is no consent object, and 1 only
// when sending failed.
int SendReportWithConsent(const std::filesystem::path& programFolder, std::string_view reportAddress,
                          ReportConsent* consent, const TransportFactory& makeTransport)
{
    if (!consent || !consent->AgreesToSend())
        return 0;
    return SendCrashReport(programFolder, reportAddress, *consent, makeTransport) ? 0 : 1;
}

} // namespace crash_report
