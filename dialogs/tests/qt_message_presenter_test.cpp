#include "dialogs/qt_message_presenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

using namespace shell;

TEST(QtMessagePresenterTest, StyleGivesButtonsIconAndDefault)
{
    struct Case {
        unsigned style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
    };
    const Case cases[] = {
        {platform::kMsgOk, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
        {platform::kMsgYesNoCancel | platform::kMsgIconQuestion | platform::kMsgDefButton2,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::No},
        {platform::kMsgOkCancel | platform::kMsgIconWarning, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, QMessageBox::Ok},
        {platform::kMsgAbortRetryIgnore | platform::kMsgIconError | platform::kMsgDefButton3,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Critical,
         QMessageBox::Ignore},
        {platform::kMsgRetryCancel | platform::kMsgIconInformation,
         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Information, QMessageBox::Retry},
    };
    for (const Case& c : cases) {
        QMessageBox box;
        ConfigureMessageBox(box, "Save changes?", "Varlo Developer Studio [0.01]", c.style);
        EXPECT_EQ(box.text(), "Save changes?");
        EXPECT_EQ(box.windowTitle(), "Varlo Developer Studio [0.01]");
        EXPECT_EQ(box.standardButtons(), c.buttons) << std::hex << c.style;
        EXPECT_EQ(box.icon(), c.icon);
        ASSERT_NE(box.defaultButton(), nullptr);
        EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton);
    }
}

// A short text does not make the box narrower than its caption needs, so
// that the title bar shows it whole.
TEST(QtMessagePresenterTest, TheBoxIsWideEnoughForItsCaption)
{
    const QString caption = "Varlo Developer Studio [Demo]";
    QMessageBox box;
    ConfigureMessageBox(box, "x", caption.toStdString(), platform::kMsgOk);
    box.show();
    QFont titleFont = box.font();
    titleFont.setBold(true);
    EXPECT_GE(box.width(), QFontMetrics(titleFont).horizontalAdvance(caption) + 120);
}

TEST(QtMessagePresenterTest, ButtonsAnswerTheirIds)
{
    const std::pair<QMessageBox::StandardButton, platform::MessageAnswer> cases[] = {
        {QMessageBox::Ok, platform::kAnswerOk},       {QMessageBox::Cancel, platform::kAnswerCancel},
        {QMessageBox::Abort, platform::kAnswerAbort}, {QMessageBox::Retry, platform::kAnswerRetry},
        {QMessageBox::Ignore, platform::kAnswerIgnore}, {QMessageBox::Yes, platform::kAnswerYes},
        {QMessageBox::No, platform::kAnswerNo},
    };
    for (const auto& [button, answer] : cases)
        EXPECT_EQ(AnswerOf(button), answer);
}

TEST(QtMessagePresenterTest, AWorkerThreadsMessageShowsOnTheGuiThread)
{
    // The user answers No once the box is up; the worker waits for that.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    user.start(1);
    QtMessagePresenter presenter;
    std::atomic<int> answer{0};
    QEventLoop loop;
    std::thread worker([&] {
        answer = presenter.Show("From the build", "Caption", platform::kMsgYesNo);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    EXPECT_EQ(answer, platform::kAnswerNo);
}

} // namespace
