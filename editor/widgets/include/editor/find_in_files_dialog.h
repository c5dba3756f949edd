// The Find in Files dialog: the text, the file types, the folder with its
// browser, the options, and the list of additional folders with its New,
// Delete, Move Up and Move Down buttons (Delete, Alt+Up and Alt+Down in the
// list). Find stores the histories and the options.
#pragma once

#include "editor/find_in_files.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace editor {

class HistoryCombo;
struct SearchHistories;

class CFindInFilesDlg : public QDialog {
public:
    // The run-wide options of Find in Files.
    struct Options {
        bool matchCase = false;
        bool wholeWord = false;
        bool subfolders = false;
        bool pane2 = false;
    };
    // Asks for a folder, starting at the given one; empty on Cancel.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    // `initialFolder`: the folder of the build target or the active document.
    CFindInFilesDlg(SearchHistories& histories, Options& options, const std::string& text,
                    const std::string& initialFolder, FolderChooser chooser = {}, QWidget* parent = nullptr);

    // What the search takes, after the dialog was accepted.
    FindInFilesRequest Request() const;
    bool Pane2() const;

private:
    void UpdateFind();
    QString Browse();
    // Browses until the folder chosen is not in the list yet (or none is).
    QString BrowseNewFolder();
    void AddFolder();
    void ReplaceFolder(int row);
    void RemoveFolder();
    void MoveFolder(int step);
    void OnFind();

    SearchHistories& histories_;
    Options& options_;
    FolderChooser chooser_;
    HistoryCombo* text_;
    HistoryCombo* types_;
    HistoryCombo* folder_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QCheckBox* subfolders_;
    QCheckBox* pane2_;
    QListWidget* folders_;
    QPushButton* find_;
};

} // namespace editor
