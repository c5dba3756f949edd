/*
 * Shows a message as a Qt message box and turns the button pressed into the platform's answer. The
 * style bits are split into a button set and an icon, and one table of button and answer pairs
 * serves for building the box, finding its default button and reading its result.
 */
#include "gui_message_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace shell {
namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, platform::MessageAnswer>>;

// Pairs Qt's buttons with the platform's answers for the style's button bits. An unlisted value
// falls back to a single OK.
Buttons ButtonsOf(unsigned style)
{
    switch (style & platform::kMsgButtonMask) {
    case platform::kMsgOkCancel:
        return {{QMessageBox::Ok, platform::kAnswerOk}, {QMessageBox::Cancel, platform::kAnswerCancel}};
    case platform::kMsgAbortRetryIgnore:
        return {{QMessageBox::Abort, platform::kAnswerAbort}, {QMessageBox::Retry, platform::kAnswerRetry},
                {QMessageBox::Ignore, platform::kAnswerIgnore}};
    case platform::kMsgYesNoCancel:
        return {{QMessageBox::Yes, platform::kAnswerYes}, {QMessageBox::No, platform::kAnswerNo},
                {QMessageBox::Cancel, platform::kAnswerCancel}};
    case platform::kMsgYesNo:
        return {{QMessageBox::Yes, platform::kAnswerYes}, {QMessageBox::No, platform::kAnswerNo}};
    case platform::kMsgRetryCancel:
        return {{QMessageBox::Retry, platform::kAnswerRetry}, {QMessageBox::Cancel, platform::kAnswerCancel}};
    default:
        return {{QMessageBox::Ok, platform::kAnswerOk}};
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

} // namespace

platform::MessageAnswer GuiMessagePresenter::Show(std::string_view text, std::string_view caption, unsigned style)
{
    QWidget* owner = QApplication::activeWindow();
    if (!owner) {
        // No window is active while another program has the focus, so a visible main window is
        // looked up to own the box. The loop does not stop at the first match: with two visible,
        // the later one in Qt's list is taken.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->isVisible() && window->inherits("QMainWindow"))
                owner = window;
        }
    }
    // The lengths are passed because a string_view need not end in a zero byte. The box starts
    // without buttons, since they are added from the table below.
    QMessageBox box(IconOf(style), QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::NoButton, owner);
    const Buttons buttons = ButtonsOf(style);
    for (const auto& [button, answer] : buttons)
        box.addButton(button);
    // The default is given as an answer, so the pairs are searched for the button that stands for
    // it.
    const platform::MessageAnswer defaultAnswer = platform::DefaultAnswer(style);
    for (const auto& [button, answer] : buttons) {
        if (answer == defaultAnswer)
            box.setDefaultButton(button);
    }
    // Closing the box takes the Cancel (or the only) button's answer.
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    // exec returns the button's value: pressing No in a Yes/No box gives QMessageBox::No, which
    // the table turns into kAnswerNo.
    for (const auto& [button, answer] : buttons) {
        if (button == chosen)
            return answer;
    }
    // Reached when the result matches no button in the table. A box with several buttons then
    // answers Cancel even if it shows no such button, so callers must be ready for that answer.
    return buttons.size() == 1 ? buttons.front().second : platform::kAnswerCancel;
}

} // namespace shell
