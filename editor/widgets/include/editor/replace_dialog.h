// The Replace dialog of a source view: Find Next, Replace and Replace All
// run their steps while it stays open, always downward through the whole
// file from the caret.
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
struct SearchHistories;
class ViewSearch;

class CReplaceDlg : public QDialog {
public:
    // `selectionRange`: the view had a selection across lines.
    CReplaceDlg(EditView& view, ViewSearch& search, SearchHistories& histories, SearchOptions& options,
                const std::string& initial, bool selectionRange, QWidget* parent = nullptr);

private:
    enum class Step { FindNext, Replace, ReplaceAll };
    void Run(Step step);

    EditView& view_;
    ViewSearch& search_;
    SearchHistories& histories_;
    SearchOptions& runOptions_;
    HistoryCombo* what_;
    HistoryCombo* replacement_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* selection_;
    QRadioButton* wholeFile_;
    QPushButton* cancel_;
};

} // namespace editor
