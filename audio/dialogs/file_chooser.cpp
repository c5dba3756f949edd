#include "dialogs/file_chooser.h"

#include <QFileDialog>

namespace vawen {
namespace {

QString RunFileDialog(QWidget* parent, const QString& filter)
{
    // Qt's own dialog, the same on every desktop.
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name goes, as typed: the tools find it without regard to case.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // SONG.MID is a MIDI file as much as song.mid is.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

FileChooser& CurrentChooser()
{
    static FileChooser chooser = RunFileDialog;
    return chooser;
}

} // namespace

QString ChooseFileToOpen(QWidget* parent, const QString& filter)
{
    return CurrentChooser()(parent, filter);
}

ScopedFileChooser::ScopedFileChooser(FileChooser chooser) : previous_(std::move(CurrentChooser()))
{
    CurrentChooser() = std::move(chooser);
}

ScopedFileChooser::~ScopedFileChooser()
{
    CurrentChooser() = std::move(previous_);
}

} // namespace vawen
