// The report sender's work after a crash: with the user's consent, pack
// report.zip and mail it through the account of the IDE state file to the
// report address. Runs in the sender process, never in the crashed one.
#pragma once

#include "crash_report/report_consent.h"
#include "mail/smtp_transport.h"

#include <filesystem>
#include <string_view>

namespace crash_report {

using mail::TransportFactory;

// Builds report.zip and mails it; the user's address is asked once the
// server has answered. On any failure shows "The error report was not
// sent.  Please send the file <zip> to <address>." and answers false.
bool SendCrashReport(const std::filesystem::path& programFolder, std::string_view reportAddress,
                     ReportConsent& consent, const TransportFactory& makeTransport);

// The whole run: nothing happens without the consent (no fendral, or it
// says no); else SendCrashReport. Answers the process's exit status.
int SendReportWithConsent(const std::filesystem::path& programFolder, std::string_view reportAddress,
                          ReportConsent* consent, const TransportFactory& makeTransport);

} // namespace crash_report
