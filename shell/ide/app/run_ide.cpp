#include "ide/app/run_ide.h"

#include "ide/app/display_check.h"
#include "ide/app/ide_app.h"
#include "ide/app/termination_signals.h"
#include "ide/frame/ide_notify_channel.h"

#include "dialogs/qt_message_presenter.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace shell {

std::shared_ptr<platform::MessagePresenter> MakeIdeMessagePresenter()
{
    return std::make_shared<QtMessagePresenter>(
        [](std::function<int()> show) { return FrameNotifyChannel().Call(std::move(show)); });
}

int RunIde(int& argc, char** argv, const CommandLine& line, const std::function<void(CIdeApp&)>& connect)
{
    if (const std::string noDisplay = NoDisplayText(); !noDisplay.empty()) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // The frame decides when the program ends, also while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetMessagePresenter(MakeIdeMessagePresenter());

    CIdeApp app(line);
    app.SetFrameClosedHandler([] {
        QApplication::quit();
        // Before the event loop runs (a signal during a start-up message)
        // quitting does nothing: the message goes instead, and start-up stops.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    const TerminationSignals termination([&app] { app.OnTerminationSignal(); });
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    if (connect)
        connect(app);
    // A close that came while start-up still ran (a signal during a message)
    // has ended the program already.
    if (!app.FrameClosed())
        QApplication::exec();
    const int status = app.ExitInstance();
    return app.StartUpFailed() ? 1 : status;
}

} // namespace shell
