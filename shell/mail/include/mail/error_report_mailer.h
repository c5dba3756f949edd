// The short error report: a plain-text mail to the report address of the
// device settings file ([CrashReport] Address), stamped into a settings
// file when it went out. Nothing in the program sends one yet.
#pragma once

#include "mail/smtp_transport.h"

#include <filesystem>
#include <string_view>

namespace mail {

// 1 when the mail went out through the account of the program folder's
// IDE state file, 0 on any failure (no message to the user).
int SmtpSendMail(const std::filesystem::path& programFolder, std::string_view recipient,
                 std::string_view subject, std::string_view body, const TransportFactory& makeTransport);

// Subject "K4IDE Error Report", body "Version : <title>" and an empty
// "Context : "; after a successful send, [WEB] EMAIL of `settingsPath`
// gets the time. Always 0.
int MailErrorReport(const std::filesystem::path& settingsPath, std::string_view windowTitle,
                    const std::filesystem::path& programFolder, const TransportFactory& makeTransport);

// Writes the current time, seconds since 1970, as [WEB] <key>.
bool StampReportTime(std::string_view key, const std::filesystem::path& settingsPath);

} // namespace mail
