#include "run_ide.h"

#include "gui_message_presenter.h"
#include "ide_app.h"
#include "termination_signals.h"

#include <QApplication>

namespace shell {

int RunIde(int& argc, char** argv, const CommandLine& line)
{
    QApplication application(argc, argv);
    // The frame decides when the program ends, also while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // "d" and the runs that end by themselves show no window, not even a
    // message box: their messages go to standard error.
    std::unique_ptr<platform::MessagePresenter> presenter;
    if (IsWindowless(line))
        presenter = std::make_unique<platform::StandardErrorPresenter>();
    else
        presenter = std::make_unique<GuiMessagePresenter>();
    platform::SetMessagePresenter(std::move(presenter));

    CIdeApp app(line);
    app.SetFrameClosedHandler([] { QApplication::quit(); });
    const TerminationSignals termination([&app] { app.RequestClose(); });
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    QApplication::exec();
    return app.ExitInstance();
}

} // namespace shell
