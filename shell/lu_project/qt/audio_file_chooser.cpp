/*
 * Runs a modal file dialog in the Lu source's folder, compares the selection with what the [files]
 * section lists, reports the repeats and returns the remaining entries. The source is not changed
 * here; inserting the text is left to the caller.
 */
#include "audio_file_chooser.h"

#include "lu_project/audio_file_choice.h"
#include "lu_project/lu_source_lists.h"

#include "dialogs/file_filter.h"
#include "paths/app_message.h"

#include <QFileDialog>

#include <filesystem>

namespace shell {

std::string AudioFileChooser::Run(QWidget* owner)
{
    QFileDialog dialog(owner, QStringLiteral("Select"));
    // Qt's own dialog follows the filter flags and button labels set below, which a native one may
    // ignore.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(QString::fromStdString(std::filesystem::path(luSource_).parent_path().string()));
    dialog.setNameFilter(QString::fromStdString(QtFileFilter(kAudioFileFilter)));
    // Names are matched without regard to case: "*.wav" shows TONE.WAV.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(file.toStdString());
    // The section is read after the dialog closes, so Cancel returns without reading it.
    const AudioFileChoice choice = ChooseAudioEntries(luSource_, chosen, ReadLuSection(luSource_, "files"));
    if (const std::string message = RepeatedAudioMessage(choice.duplicates); !message.empty())
        AppMessageBox(message);
    return choice.resultText;
}

} // namespace shell
