#include "dialogs/qt_message_presenter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPointer>
#include <QThread>
#include <string>
#include <vector>

namespace shell {
namespace {

std::vector<QMessageBox::StandardButton> ButtonsOf(unsigned style)
{
    switch (style & platform::kMsgButtonMask) {
    case platform::kMsgOkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case platform::kMsgAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case platform::kMsgYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case platform::kMsgYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case platform::kMsgRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & platform::kMsgIconMask) {
    case platform::kMsgIconError: return QMessageBox::Critical;
    case platform::kMsgIconQuestion: return QMessageBox::Question;
    case platform::kMsgIconWarning: return QMessageBox::Warning;
    case platform::kMsgIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString Text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Closing the box answers Cancel where there is one, else the default.
platform::MessageAnswer ClosedBoxAnswer(unsigned style)
{
    for (QMessageBox::StandardButton button : ButtonsOf(style))
        if (button == QMessageBox::Cancel)
            return platform::kAnswerCancel;
    return platform::DefaultAnswer(style);
}

// The modal box, on the GUI thread.
platform::MessageAnswer ShowBox(std::string_view text, std::string_view caption, unsigned style)
{
    QPointer<QWidget> focus = QApplication::focusWidget();
    QWidget* owner = focus ? focus->window() : QApplication::activeWindow();
    QMessageBox box(owner);
    ConfigureMessageBox(box, text, caption, style);
    box.exec();
    if (focus)
        focus->setFocus();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return ClosedBoxAnswer(style);
    return AnswerOf(box.standardButton(clicked));
}

// Room beside the caption for a window manager's icon and buttons.
constexpr int kTitleBarControlsWidth = 140;

// A window manager cuts a caption wider than its box ("Varlo Develo...udio"):
// the box is made as wide as the caption in a bold title font needs.
void MakeRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarControlsWidth;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

void ConfigureMessageBox(QMessageBox& box, std::string_view text, std::string_view caption, unsigned style)
{
    box.setText(Text(text));
    box.setWindowTitle(Text(caption));
    box.setIcon(IconOf(style));
    std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(style);
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons)
        all |= button;
    box.setStandardButtons(all);
    // The same default as unattended runs take.
    const platform::MessageAnswer fallback = platform::DefaultAnswer(style);
    for (QMessageBox::StandardButton button : buttons)
        if (AnswerOf(button) == fallback)
            box.setDefaultButton(button);
    // Closing the box answers Cancel where there is one, else the default.
    for (QMessageBox::StandardButton button : buttons)
        if (button == QMessageBox::Cancel)
            box.setEscapeButton(button);
    MakeRoomForCaption(box);
}

platform::MessageAnswer AnswerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel: return platform::kAnswerCancel;
    case QMessageBox::Abort: return platform::kAnswerAbort;
    case QMessageBox::Retry: return platform::kAnswerRetry;
    case QMessageBox::Ignore: return platform::kAnswerIgnore;
    case QMessageBox::Yes: return platform::kAnswerYes;
    case QMessageBox::No: return platform::kAnswerNo;
    default: return platform::kAnswerOk;
    }
}

platform::MessageAnswer QtMessagePresenter::Show(std::string_view text, std::string_view caption, unsigned style)
{
    if (QThread::currentThread() == qApp->thread())
        return ShowBox(text, caption, style);
    // A worker (a build, a session start) asks the GUI thread and waits for the
    // answer; the box keeps its own texts, since a worker that gave up goes on.
    const std::function<int()> show = [text = std::string(text), caption = std::string(caption), style] {
        return static_cast<int>(ShowBox(text, caption, style));
    };
    if (fromWorker_)
        return static_cast<platform::MessageAnswer>(fromWorker_(show).value_or(ClosedBoxAnswer(style)));
    int answer = platform::DefaultAnswer(style);
    QMetaObject::invokeMethod(qApp, [&] { answer = show(); }, Qt::BlockingQueuedConnection);
    return static_cast<platform::MessageAnswer>(answer);
}

} // namespace shell
