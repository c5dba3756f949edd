/*
 * Asks for a text and its options and searches one view with them. Find Next records the text and
 * options and searches at once while the dialog stays open. Mark All only sets markAll_ and
 * accepts the dialog, and the accepted handler then does the same recording. Cancel records
 * nothing, but what an earlier Find Next has stored remains.
 */
#include "editor/find_dialog.h"

#include "editor/cmedit_doc.h"
#include "editor/edit_view.h"
#include "editor/history_combo.h"
#include "editor/search_dialog_parts.h"
#include "editor/search_history.h"
#include "editor/view_search.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

CFindDlg::CFindDlg(EditView& view, ViewSearch& search, SearchHistory& history, SearchOptions& options,
                   const std::string& initial, QWidget* parent)
    : QDialog(parent), view_(view), search_(search), history_(history), runOptions_(options)
{
    setWindowTitle(QStringLiteral("Find"));
    what_ = new HistoryCombo(view.Document().Encoding(), this);
    what_->Fill(history_, initial);
    QLabel* label = FieldLabel(*this, QStringLiteral("Fi&nd what:"), what_);
    wholeWord_ = CheckBox(*this, QStringLiteral("Match &whole word only"), options.wholeWord);
    matchCase_ = CheckBox(*this, QStringLiteral("Match &case"), options.matchCase);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    up_ = new QRadioButton(QStringLiteral("&Up"), direction);
    down_ = new QRadioButton(QStringLiteral("&Down"), direction);
    (options.down ? down_ : up_)->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up_);
    directions->addWidget(down_);

    findNext_ = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext_->setDefault(true);
    markAllButton_ = new QPushButton(QStringLiteral("&Mark All"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(what_, 0, 1, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(matchCase_);
    grid->addLayout(checks, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(markAllButton_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 2, 1);

    connect(what_, &QComboBox::editTextChanged, this, [this] { UpdateButtons(); });
    connect(findNext_, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(markAllButton_, &QPushButton::clicked, this, [this] {
        markAll_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Find Next, the default button, does not accept the dialog, so it records for itself and this
    // handler serves the Mark All path.
    connect(this, &QDialog::accepted, this, [this] {
        runOptions_ = Options();
        history_.Add(FindText());
    });
    // The field was filled before its signal was connected, so the buttons need this call for
    // their first state.
    UpdateButtons();
}

std::string CFindDlg::FindText() const { return what_->Text(); }

SearchOptions CFindDlg::Options() const
{
    // The values fill SearchOptions by position, so their order has to follow its fields.
    return {matchCase_->isChecked(), wholeWord_->isChecked(), down_->isChecked()};
}

void CFindDlg::UpdateButtons()
{
    const bool text = !what_->currentText().isEmpty();
    findNext_->setEnabled(text);
    markAllButton_->setEnabled(text);
}

void CFindDlg::FindNext()
{
    const std::string what = FindText();
    // Keeps an empty text out of both the history and the search.
    if (what.empty())
        return;
    history_.Add(what);
    runOptions_ = Options();
    view_.Apply([&](CMEditView&) { search_.FindNext(what, runOptions_); });
    // Has to follow the search, because only then is the match in its new place.
    MoveDialogOffMatch(*this, view_);
}

} // namespace editor
