#include "dialogs/qt_message_presenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <string>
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

// Once the GUI thread will not run the box any more (the program closes),
// the worker goes on with the default answer and nothing shows.
TEST(QtMessagePresenterTest, AWorkerThatTheGuiNoLongerServesTakesTheDefaultAnswer)
{
    int calls = 0;
    QtMessagePresenter presenter([&calls](std::function<int()>) {
        ++calls;
        return std::optional<int>();
    });
    // As a closed box answers: Cancel where there is one, else the default.
    const std::pair<unsigned, platform::MessageAnswer> cases[] = {
        {platform::kMsgYesNo | platform::kMsgDefButton2, platform::kAnswerNo},
        {platform::kMsgYesNoCancel, platform::kAnswerCancel},
        {platform::kMsgOk, platform::kAnswerOk},
    };
    for (const auto& c : cases) {
        platform::MessageAnswer answer = platform::kAnswerIgnore;
        std::thread worker([&] { answer = presenter.Show("From the session", "Caption", c.first); });
        worker.join();
        EXPECT_EQ(answer, c.second) << c.first;
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A worker that gave up on its message (the program began to close) goes on
// and its texts go with it; the box still to run on the GUI thread shows its
// own copies and answers as a closed box.
TEST(QtMessagePresenterTest, ABoxLeftByItsWorkerKeepsItsOwnTexts)
{
    std::function<int()> left;
    QtMessagePresenter presenter([&left](std::function<int()> show) {
        left = std::move(show);
        return std::optional<int>();
    });
    std::thread worker([&] {
        const std::string text(200, 't');
        const std::string caption(100, 'c');
        presenter.Show(text, caption, platform::kMsgYesNoCancel);
    });
    worker.join();
    ASSERT_TRUE(left);

    QString shownText;
    QString shownCaption;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        shownCaption = box->windowTitle();
        box->close();
    });
    user.start(1);
    const int answer = left();
    user.stop();
    EXPECT_EQ(shownText, QString(200, 't'));
    EXPECT_EQ(shownCaption, QString(100, 'c'));
    EXPECT_EQ(answer, platform::kAnswerCancel);
}


} // namespace
