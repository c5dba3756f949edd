#include "dialogs/file_work_progress.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace shell {
namespace {

constexpr int kProgressSteps = 1000;
constexpr int kRedrawMs = 50;

} // namespace

bool RunFileWorkWithProgress(std::string_view text, uint64_t bytes, const editor::FileWork& work)
{
    if (bytes < kBackgroundReadBytes || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        work([](uint64_t) { return true; });
        return true;
    }
    std::atomic<uint64_t> done{0};
    std::atomic<bool> cancelled{false};
    QWidget* focus = QApplication::focusWidget();
    QProgressDialog dialog(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QStringLiteral("Cancel"),
                           0, kProgressSteps, focus ? focus->window() : QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);
    QTimer redraw;
    redraw.setInterval(kRedrawMs);
    // Cancel hides the window; a later value would show it again while the worker winds down.
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] {
        cancelled = true;
        redraw.stop();
    });
    QObject::connect(&redraw, &QTimer::timeout, &dialog,
                     [&] { dialog.setValue(static_cast<int>(done.load() * kProgressSteps / bytes)); });
    // Shown before the worker starts: what the window's showing posts comes first.
    dialog.show();
    redraw.start();

    QEventLoop loop;
    bool ended = false;
    std::thread worker([&] {
        work([&](uint64_t bytesDone) {
            done = bytesDone;
            return !cancelled;
        });
        QMetaObject::invokeMethod(&loop, [&] {
            ended = true;
            loop.quit();
        }, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends with the application: the work is not wanted then.
    if (!ended)
        cancelled = true;
    worker.join();
    return !cancelled;
}

} // namespace shell
