/*
 * Turns the sender's command line into one run of the report. It picks a widget or a console Qt
 * application by whether a display exists, installs the matching message presenter, loads the
 * consent library and hands everything to SendReportWithConsent, whose answer is the exit status.
 */
#include "crash_report/run_report_sender.h"

#include "crash_report/crash_reporter.h"
#include "crash_report/report_sender.h"
#include "dialogs/qt_message_presenter.h"
#include "mail/qt_smtp_transport.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace crash_report {
namespace {

// A display that a person looks at: the offscreen and minimal platforms
// have none, and without DISPLAY or WAYLAND_DISPLAY no window can open.
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Matching the prefix also catches a platform name followed by options, such as
    // "offscreen:...".
    if (platform && (std::string_view(platform).starts_with("offscreen") || std::string_view(platform).starts_with("minimal")))
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int RunReportSender(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    // Copied before the application object exists, since Qt may take its own options out of argv.
    const std::filesystem::path programFolder = argv[2];
    const std::string reportAddress = argv[3];

    std::unique_ptr<QCoreApplication> application;
    if (HasDisplay()) {
        application = std::make_unique<QApplication>(argc, argv);
        platform::SetMessagePresenter(std::make_unique<shell::QtMessagePresenter>());
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
        platform::SetMessagePresenter(std::make_unique<platform::StandardErrorPresenter>());
    }
    // May be null, which means no consent. Declared after the application, so the dialog library
    // is released while Qt still runs.
    std::unique_ptr<FendralConsent> consent = FendralConsent::Load(programFolder);
    return SendReportWithConsent(programFolder, reportAddress, consent.get(),
                                 [] { return std::make_unique<mail::QtSmtpTransport>(); });
}

} // namespace crash_report
