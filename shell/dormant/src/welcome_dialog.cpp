/*
 * Shows a bold welcome line, three texts and a check box, and reports whether the box was ticked
 * when the dialog closed. Storing that answer is left to the caller.
 */
#include "dormant/welcome_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace dormant {

// The array reference makes the compiler reject anything but exactly three texts.
WelcomeDialog::WelcomeDialog(const QString& productName, const QString (&texts)[3], QWidget* parent) : QDialog(parent)
{
    setObjectName("dialog228");
    // An empty name has its own text, since the pattern would leave two spaces in a row.
    const QString welcome = productName.isEmpty() ? QString("Welcome to Developer Studio.")
                                                  : QString("Welcome to %1 Developer Studio.").arg(productName);
    setWindowTitle(welcome);
    auto* layout = new QVBoxLayout(this);
    welcome_ = new QLabel(welcome, this);
    welcome_->setObjectName("static1254");
    QFont bold = welcome_->font();
    bold.setBold(true);
    welcome_->setFont(bold);
    layout->addWidget(welcome_);
    for (int i = 0; i < 3; ++i) {
        texts_[i] = new QLabel(texts[i], this);
        texts_[i]->setObjectName(QString("static%1").arg(1251 + i));
        texts_[i]->setWordWrap(true);
        layout->addWidget(texts_[i]);
    }
    // The name stands directly before "Readme.txt": "Abc" gives "AbcReadme.txt", and an empty name
    // just "Readme.txt".
    check_ = new QCheckBox(QString("Don't show %1Readme.txt at next time").arg(productName), this);
    check_->setObjectName("check1180");
    layout->addWidget(check_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

bool RunWelcomeDialog(const QString& productName, const QString (&texts)[3])
{
    WelcomeDialog dialog(productName, texts);
    // The result of exec is not used, so a tick counts even if the dialog is closed with Escape.
    dialog.exec();
    return dialog.DontShowAgain()->isChecked();
}

bool RunWelcomeDialog(const QString (&texts)[3])
{
    return RunWelcomeDialog(QString(), texts);
}

} // namespace dormant
