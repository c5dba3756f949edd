/*
 * Lets the user find, replace one match or replace all of them in a view, with the dialog staying
 * open between steps. The constructor fills the fields from the histories and options, and the
 * three action buttons all lead to Run. Run reads the fields, stores the check boxes, and carries
 * out the step on the view. Only a step that found something is added to the histories and moves
 * the dialog off the match.
 */
#include "editor/replace_dialog.h"

#include "editor/cmedit_doc.h"
#include "editor/edit_view.h"
#include "editor/history_combo.h"
#include "editor/search_dialog_parts.h"
#include "editor/search_history.h"
#include "editor/view_search.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

CReplaceDlg::CReplaceDlg(EditView& view, ViewSearch& search, SearchHistories& histories, SearchOptions& options,
                         const std::string& initial, bool selectionRange, QWidget* parent)
    : QDialog(parent), view_(view), search_(search), histories_(histories), runOptions_(options)
{
    setWindowTitle(QStringLiteral("Replace"));
    what_ = new HistoryCombo(view.Document().Encoding(), this);
    // The search field starts with initial, if there is any; the replacement field starts with the
    // first entry of its history.
    what_->Fill(histories_.find, initial);
    replacement_ = new HistoryCombo(view.Document().Encoding(), this);
    replacement_->Fill(histories_.replace);
    QLabel* whatLabel = FieldLabel(*this, QStringLiteral("Fi&nd what :"), what_);
    QLabel* replacementLabel = FieldLabel(*this, QStringLiteral("Re&place with :"), replacement_);
    wholeWord_ = CheckBox(*this, QStringLiteral("Match &whole word only"), options.wholeWord);
    matchCase_ = CheckBox(*this, QStringLiteral("Match &case"), options.matchCase);
    auto* range = new QGroupBox(QStringLiteral("Replace in"), this);
    selection_ = new QRadioButton(QStringLiteral("S&election"), range);
    wholeFile_ = new QRadioButton(QStringLiteral("Wh&ole file"), range);
    (selectionRange ? selection_ : wholeFile_)->setChecked(true);
    auto* ranges = new QVBoxLayout(range);
    ranges->addWidget(selection_);
    ranges->addWidget(wholeFile_);

    auto* findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    // Enter in either field therefore runs Find Next, which changes no text.
    findNext->setDefault(true);
    auto* replace = new QPushButton(QStringLiteral("&Replace"), this);
    auto* replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(whatLabel, 0, 0);
    grid->addWidget(what_, 0, 1, 1, 2);
    grid->addWidget(replacementLabel, 1, 0);
    grid->addWidget(replacement_, 1, 1, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(matchCase_);
    grid->addLayout(checks, 2, 0, 1, 2);
    grid->addWidget(range, 2, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {findNext, replace, replaceAll, cancel_})
        buttons->addWidget(button);
    buttons->addStretch();
    // The buttons span all three rows, and the stretch below them keeps them at the top.
    grid->addLayout(buttons, 0, 3, 3, 1);

    connect(findNext, &QPushButton::clicked, this, [this] { Run(Step::FindNext); });
    connect(replace, &QPushButton::clicked, this, [this] { Run(Step::Replace); });
    connect(replaceAll, &QPushButton::clicked, this, [this] { Run(Step::ReplaceAll); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CReplaceDlg::Run(Step step)
{
    const std::string what = what_->Text();
    const std::string replacement = replacement_->Text();
    // An empty search text ends the step here, before options or histories change. An empty
    // replacement is let through, and so deletes the match.
    if (what.empty())
        return;
    runOptions_.matchCase = matchCase_->isChecked();
    runOptions_.wholeWord = wholeWord_->isChecked();
    // The direction is forced to down in a copy, so the one held in runOptions_ stays as it was.
    SearchOptions options = runOptions_;
    options.down = true;
    bool found = false;
    // The lambda writes found by reference, and the value is read as soon as Apply returns.
    view_.Apply([&](CMEditView&) {
        switch (step) {
        case Step::FindNext: found = search_.FindNext(what, options); break;
        case Step::Replace: found = search_.Replace(what, replacement, options); break;
        case Step::ReplaceAll: found = search_.ReplaceAll(what, replacement, options) > 0; break;
        }
    });
    if (!found)
        return;
    // Only the label changes: the button still rejects the dialog, and replacements already made
    // stay.
    cancel_->setText(QStringLiteral("Close"));
    histories_.find.Add(what);
    histories_.replace.Add(replacement);
    // This comes after the search, because it works from the selection the search left in the
    // view.
    MoveDialogOffMatch(*this, view_);
}

} // namespace editor
