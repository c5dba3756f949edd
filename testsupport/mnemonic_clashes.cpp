/*
 * Gathers the letter each visible button, buddy label, group box and tab claims, and reports each
 * letter claimed more than once. The check is an event filter on the application: when a dialog's
 * Show event passes, it runs the same search and records a test failure per clash, so tests need
 * no call of their own per dialog.
 */
#include "testsupport/mnemonic_clashes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <map>

namespace testsupport {
namespace {

// The letter after the first single '&' ("&&" is an ampersand), upper case.
QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        // Steps over the second half of "&&", so that in "Save && &Quit" the scan goes on behind
        // the pair and finds Q.
        ++i;
    }
    return {};
}

class ShownDialogCheck : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                for (const QString& clash : MnemonicClashes(*dialog))
                    ADD_FAILURE() << "dialog \"" << dialog->windowTitle().toStdString() << "\": " << clash.toStdString();
            }
        }
        // The event is passed on after the check, so a clash fails the test but the dialog still
        // shows.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QStringList MnemonicClashes(const QWidget& dialog)
{
    std::map<QChar, QStringList> claims;
    const auto claim = [&](const QWidget& control, const QString& text) {
        const QChar key = MnemonicOf(text);
        // Visibility is asked relative to the dialog, so controls on a hidden page do not clash
        // with those on the shown one.
        if (!key.isNull() && control.isVisibleTo(&dialog))
            claims[key] << text;
    };
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        claim(*button, button->text());
    // A label's key goes to its buddy; one without a buddy has none.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy())
            claim(*label, label->text());
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        claim(*box, box->title());
    for (const QTabBar* tabs : dialog.findChildren<QTabBar*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            claim(*tabs, tabs->tabText(tab));
    QStringList clashes;
    for (const auto& [key, texts] : claims)
        if (texts.size() > 1)
            clashes << QStringLiteral("Alt+%1 for %2").arg(key, texts.join(QStringLiteral(", ")));
    return clashes;
}

// The application must exist before this call; it owns the filter.
void CheckMnemonicsOfShownDialogs() { qApp->installEventFilter(new ShownDialogCheck(qApp)); }

} // namespace testsupport
