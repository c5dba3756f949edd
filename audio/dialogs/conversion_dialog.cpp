/*
 * Builds the frame of a path dialog and ends it with kDialogOk or kDialogCancel. The constructor
 * sets up the buttons and an empty grid for the subclass. A browsed path goes from the file
 * chooser through the virtual OnBrowsed into the path field, and OnOk reads that field before it
 * lets the dialog end.
 */
#include "dialogs/conversion_dialog.h"

#include "dialogs/control_ids.h"
#include "dialogs/conversion_dialogs.h"
#include "dialogs/file_chooser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vawen {
namespace {

QPushButton* MakeButton(const QString& text, int id)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

// The path field and the Browse button are created here but not laid out: the subclass must add
// both to Body(), or they do not appear in the dialog.
ConversionDialog::ConversionDialog(const QString& caption, const QString& fileFilter, int pathId)
    : QDialog(nullptr), fileFilter_(fileFilter), pathEdit_(MakeEdit(pathId)),
      browse_(MakeButton("Browse", IDC_BROWSE)), body_(new QGridLayout)
{
    setWindowTitle(caption);
    setModal(true);
    pathEdit_->setMinimumWidth(pathEdit_->fontMetrics().averageCharWidth() * 48);
    QPushButton* ok = MakeButton("OK", IDC_OK);
    QPushButton* cancel = MakeButton("Cancel", IDC_CANCEL);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(browse_, &QPushButton::clicked, this, [this] { OnBrowse(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The window keeps the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ConversionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The user types the path first, not into OK.
    pathEdit_->setFocus();
}

void ConversionDialog::reject()
{
    // QDialog's own reject() would end with 0, which is neither kDialogOk nor kDialogCancel.
    done(kDialogCancel);
}

void ConversionDialog::OnBrowsed(const QString& path)
{
    pathEdit_->setText(path);
}

QLineEdit* ConversionDialog::MakeEdit(int id)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    return edit;
}

void ConversionDialog::OnOk()
{
    // OK and Enter alike: nothing happens until the path is given.
    if (pathEdit_->text().isEmpty())
        return;
    done(kDialogOk);
}

void ConversionDialog::OnBrowse()
{
    // An empty answer means Cancel and leaves the field as it was.
    const QString chosen = ChooseFileToOpen(this, fileFilter_);
    if (!chosen.isEmpty())
        OnBrowsed(chosen);
}

} // namespace vawen
