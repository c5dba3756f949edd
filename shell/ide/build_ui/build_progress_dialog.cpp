#include "ide/build_ui/build_progress_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

QLabel* Field(QFormLayout& form, const char* label)
{
    auto* field = new QLabel;
    field->setMinimumWidth(320);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form.addRow(QString::fromLatin1(label), field);
    return field;
}

} // namespace

CBuildProgressDlg::CBuildProgressDlg(QWidget* owner, const std::optional<std::string>& name) : QDialog(owner)
{
    setObjectName(QStringLiteral("BuildProgress"));
    setWindowTitle(QString::fromStdString(name.value_or("Varlo") + " Assembly Developer Studio"));
    setModal(false);
    // The editor keeps the keyboard while a build runs.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* form = new QFormLayout;
    file_ = Field(*form, "File :");
    line_ = Field(*form, "Line :");
    errors_ = Field(*form, "Error :");
    warnings_ = Field(*form, "Waring :");
    auto* buttons = new QDialogButtonBox;
    first_ = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { HideBuildProgress(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { HideBuildProgress(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CBuildProgressDlg::ShowBuildProgress(bool onWorker)
{
    onWorker_ = onWorker;
    first_->setText(onWorker ? QStringLiteral("Stop") : QStringLiteral("Ok"));
    countsShown_ = false;
    qApp->removeEventFilter(this);
    if (isVisible())
        return;
    file_->clear();
    line_->setText(QStringLiteral("0"));
    errors_->setText(QStringLiteral("0"));
    warnings_->setText(QStringLiteral("0"));
    show();
    if (!onWorker)
        repaint();
}

void CBuildProgressDlg::SetBuildProgressFile(const QString& file)
{
    file_->setText(file);
    if (!onWorker_)
        repaint();
}

void CBuildProgressDlg::SetBuildProgressLine(std::uint32_t line)
{
    line_->setText(QString::number(line));
    if (!onWorker_)
        repaint();
}

void CBuildProgressDlg::SetBuildProgressCounts(int errors, int warnings)
{
    errors_->setText(QString::number(errors));
    warnings_->setText(QString::number(warnings));
    first_->setText(QStringLiteral("Ok"));
    countsShown_ = true;
    qApp->installEventFilter(this);
    TakeKeyboardWhileWaiting();
}

void CBuildProgressDlg::TakeKeyboardWhileWaiting()
{
    // Waiting for "Ok", the window has the keys, so none reaches a source.
    if (!isVisible() || !countsShown_)
        return;
    raise();
    activateWindow();
    first_->setDefault(true);
    first_->setFocus();
}

bool CBuildProgressDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A box that closes while the counts wait (the reload message at the
    // build's end) gives the keys to the window it came over, and its answer
    // may open a source: this window takes them back once that has run and
    // no other box is up, so that no key meant for it edits a source.
    if (event->type() == QEvent::Hide && qobject_cast<QMessageBox*>(watched)) {
        QMetaObject::invokeMethod(this, [this] {
            if (!QApplication::activeModalWidget())
                TakeKeyboardWhileWaiting();
        }, Qt::QueuedConnection);
    }
    return false;
}

void CBuildProgressDlg::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void CBuildProgressDlg::HideBuildProgress()
{
    hide();
    if (onWorker_ && stop_)
        stop_();
}

void CBuildProgressDlg::BuildEnded()
{
    onWorker_ = false;
    first_->setText(QStringLiteral("Ok"));
}

QString CBuildProgressDlg::FileText() const { return file_->text(); }
QString CBuildProgressDlg::LineText() const { return line_->text(); }
QString CBuildProgressDlg::ErrorText() const { return errors_->text(); }
QString CBuildProgressDlg::WarningText() const { return warnings_->text(); }

} // namespace shell
