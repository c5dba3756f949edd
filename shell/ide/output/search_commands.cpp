/*
 * Serves Find, Replace and Find in Files with modal dialogs. AddTo registers the three commands,
 * and each one asks TargetView anew when it runs, so the view follows the focus at that moment.
 * Find and Replace need such a view and work through a ViewSearch on its core; Find in Files also
 * runs without one and hands its request to the runner. The dialogs share the histories and the
 * options held here.
 */
#include "ide/output/search_commands.h"

#include "ide/output/find_in_files_runner.h"

#include "commands/command_target.h"
#include "editor/edit_view.h"
#include "editor/find_dialog.h"
#include "editor/replace_dialog.h"
#include "editor/view_command_ids.h"
#include "editor/view_search.h"

#include <QApplication>

namespace shell {

SearchCommands::SearchCommands(editor::SearchHistories& histories, Context context)
    : histories_(histories), context_(std::move(context))
{
}

editor::EditView* SearchCommands::TargetView() const
{
    // The focus may sit on a child widget inside an editor view, so the parents are climbed until
    // one is an EditView.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (auto* view = dynamic_cast<editor::EditView*>(widget))
            return view;
    }
    return context_.activeView();
}

void SearchCommands::AddTo(CommandMap& commands)
{
    // No view, or a view that gives no answer for the id, disables the command.
    const auto enabled = [this](int id) {
        editor::EditView* view = TargetView();
        return CommandState{view && view->CommandEnabled(id).value_or(false), false};
    };
    commands.Add(editor::ID_EDIT_FIND, [this] { Find(); }, [enabled] { return enabled(editor::ID_EDIT_FIND); });
    commands.Add(editor::ID_EDIT_REPLACE, [this] { Replace(); },
                 [enabled] { return enabled(editor::ID_EDIT_REPLACE); });
    commands.Add(editor::ID_FIND_IN_FILES, [this] { FindInFiles(TargetView()); });
}

void SearchCommands::Find()
{
    editor::EditView* view = TargetView();
    if (!view)
        return;
    editor::ViewSearch search(view->Core());
    editor::CFindDlg dialog(*view, search, histories_.find, options_, editor::InitialSearchText(view->Core()),
                            view->window());
    // Marking waits until the dialog has closed; any other way of ending it, or an empty text,
    // marks nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.MarkAllChosen() || dialog.FindText().empty())
        return;
    const std::string what = dialog.FindText();
    view->Apply([&](editor::CMEditView&) { search.MarkAll(what, options_); });
}

void SearchCommands::Replace()
{
    editor::EditView* view = TargetView();
    if (!view || !view->Core().Editable())
        return;
    const editor::EditBuffer& buffer = view->Core().Buffer();
    const bool acrossLines = buffer.HasSelection() &&
                             (buffer.LineMode() || buffer.SelectionRange().start.line != buffer.SelectionRange().end.line);
    editor::ViewSearch search(view->Core());
    editor::CReplaceDlg dialog(*view, search, histories_, options_, editor::InitialSearchText(view->Core()),
                               acrossLines, view->window());
    dialog.exec();
}

} // namespace shell

namespace shell {

void SearchCommands::FindInFiles(editor::EditView* view)
{
    context_.runner->Stop();
    const std::string text = view ? editor::InitialSearchText(view->Core()) : std::string();
    // Without a view the dialog still gets an owner, the active window.
    QWidget* owner = view ? view->window() : QApplication::activeWindow();
    editor::CFindInFilesDlg dialog(histories_, filesOptions_, text, context_.initialFolder(), context_.chooser, owner);
    if (dialog.exec() == QDialog::Accepted)
        context_.runner->Start(dialog.Request(), dialog.Pane2());
}

} // namespace shell
