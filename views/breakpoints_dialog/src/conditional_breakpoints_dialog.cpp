/*
 * Builds the conditional dialog once in its constructor and wires its buttons; it reads no
 * breakpoint table and fills no list. The controls carry their ids as object names, which is how
 * they can be found from outside. OK and Cancel just end the dialog, and none of the fields is
 * read.
 */
#include "breakpoints_dialog/conditional_breakpoints_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace views {
namespace {

// Makes a field that takes hex digits in either case, up to `length` of them, and may stay empty:
// length 3 reaches FFF. The edit owns its validator, so both go together.
QLineEdit* HexEdit(int id, int length)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), edit));
    return edit;
}

} // namespace

ConditionalBreakpointsDialog::ConditionalBreakpointsDialog(QWidget* parent, std::function<void()> removeAll)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("239"));
    setWindowTitle(QStringLiteral("Breakpoints"));
    auto* list = new QComboBox;
    list->setObjectName(QStringLiteral("305"));
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("+H{MAINPROGRAM.ASM .12345} ram[1FF] == FF")));
    auto* type = new QComboBox;
    type->setObjectName(QStringLiteral("304"));
    type->addItems({QStringLiteral("Single Break"), QStringLiteral("Count Trigger")});
    auto* enable = new QCheckBox(QStringLiteral("Enable"));
    enable->setObjectName(QStringLiteral("280"));
    auto* hardware = new QCheckBox(QStringLiteral("Use H/W"));
    hardware->setObjectName(QStringLiteral("272"));
    for (QCheckBox* box : {enable, hardware})
        box->setEnabled(false);
    auto button = [](const char* text, const char* id) {
        auto* made = new QPushButton(QString::fromLatin1(text));
        made->setObjectName(QString::fromLatin1(id));
        // No button is made the default either, so Enter in a field closes nothing.
        made->setAutoDefault(false);
        return made;
    };
    QPushButton* ok = button("OK", "1");
    QPushButton* cancel = button("Cancel", "2");
    QPushButton* removeAllButton = button("Remove All", "293");
    QPushButton* remove = button("Remove", "295");
    // The list is empty: nothing to remove.
    remove->setEnabled(false);
    // Nothing in this class enables the button again, so a click cannot reach its handler below.
    removeAllButton->setEnabled(false);

    // Installed on the dialog, the layout makes the dialog the parent of every widget added to it,
    // which then deletes them.
    auto* layout = new QGridLayout(this);
    layout->addWidget(list, 0, 0, 1, 4);
    layout->addWidget(type, 1, 0);
    layout->addWidget(enable, 1, 1);
    layout->addWidget(hardware, 1, 2);
    layout->addWidget(HexEdit(1030, 3), 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Address :")), 2, 0);
    layout->addWidget(HexEdit(1004, 3), 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Value :")), 2, 2);
    layout->addWidget(HexEdit(1005, 2), 2, 3);
    layout->addWidget(ok, 0, 4);
    layout->addWidget(cancel, 1, 4);
    layout->addWidget(remove, 2, 4);
    layout->addWidget(removeAllButton, 3, 4);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The callback is moved into the handler and lives as long as the connection. It must hold a
    // callable, since it is called without a check.
    connect(removeAllButton, &QPushButton::clicked, this, [removeAll = std::move(removeAll)] { removeAll(); });
}

} // namespace views
