// The Find dialog of a source view: Find Next runs a search step while the
// dialog stays open; Mark All closes it so that the command bookmarks the
// matching lines. The dialog steps out from over a match it would hide.
#pragma once

#include "editor/text_search.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace editor {

class EditView;
class HistoryCombo;
class SearchHistory;
class ViewSearch;

class CFindDlg : public QDialog {
public:
    // `options` are the run-wide ones; the dialog keeps them up to date.
    CFindDlg(EditView& view, ViewSearch& search, SearchHistory& history, SearchOptions& options,
             const std::string& initial, QWidget* parent = nullptr);

    bool MarkAllChosen() const { return markAll_; }
    std::string FindText() const;
    SearchOptions Options() const;

private:
    void FindNext();
    void UpdateButtons();

    EditView& view_;
    ViewSearch& search_;
    SearchHistory& history_;
    SearchOptions& runOptions_;
    HistoryCombo* what_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* up_;
    QRadioButton* down_;
    QPushButton* findNext_;
    QPushButton* markAllButton_;
    bool markAll_ = false;
};

} // namespace editor
