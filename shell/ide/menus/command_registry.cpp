/*
 * Holds one shared QAction per command id and links it to the command chain, which is fetched anew
 * for each dispatch or query. Menus, toolbars and key tables register their ids here; a trigger
 * runs Dispatch, while the Update functions carry the state from Query back into the action. Key
 * hosts and actions may be added in either order, since each addition is joined with what is
 * already there.
 */
#include "ide/menus/command_registry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace shell {

CommandRegistry::CommandRegistry(QWidget* keyHost, ChainProvider chain)
    : QObject(keyHost), keyHosts_{keyHost}, chain_(std::move(chain))
{
    // The filter sits on the application because the override event goes to whichever widget has
    // the focus, not to the key host.
    qApp->installEventFilter(this);
}

void CommandRegistry::AddKeyHost(QWidget* host)
{
    keyHosts_.push_back(host);
    for (const auto& [id, action] : actions_)
        host->addAction(action);
}

QAction* CommandRegistry::Register(int id, const QString& text, bool checkable)
{
    // A repeated call keeps the first text and checkable flag; a caller that needs another text
    // sets it on the returned action.
    if (QAction* existing = Action(id))
        return existing;
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setCheckable(checkable);
    // A disabled id's key must not reach the widgets either.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    for (QWidget* host : keyHosts_)
        host->addAction(action);
    actions_[id] = action;
    return action;
}

QAction* CommandRegistry::Action(int id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

int CommandRegistry::IdOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

void CommandRegistry::SetKeyTables(const KeyTable& global, const KeyTable& frame)
{
    // Keys are gathered per id first, because setShortcuts replaces the whole list: an id bound
    // once in each table ends with both keys, and an action found in neither loses its keys.
    std::map<int, QList<QKeySequence>> keys;
    for (const KeyTable* table : {&global, &frame}) {
        for (const KeyBinding& binding : *table) {
            // A command reached only by its key needs an action too.
            Register(binding.id, QString());
            keys[binding.id].append(QKeySequence(QString::fromStdString(binding.keys), QKeySequence::PortableText));
        }
    }
    for (auto& [id, action] : actions_) {
        auto it = keys.find(id);
        action->setShortcuts(it == keys.end() ? QList<QKeySequence>{} : it->second);
    }
}

bool CommandRegistry::Dispatch(int id)
{
    const std::vector<CommandTarget*> chain = chain_();
    return DispatchCommand(chain, id);
}

CommandState CommandRegistry::Query(int id) const
{
    const std::vector<CommandTarget*> chain = chain_();
    return QueryCommandState(chain, id);
}

void CommandRegistry::Update(QAction* action) const
{
    const int id = IdOf(action);
    if (id == 0)
        return;
    const CommandState state = Query(id);
    action->setEnabled(state.enabled);
    // An id whose state is checked shows its check mark from then on.
    if (state.checked && !action->isCheckable())
        action->setCheckable(true);
    // setChecked emits toggled but not triggered, so refreshing a state does not run the command.
    if (action->isCheckable())
        action->setChecked(state.checked);
}

void CommandRegistry::Update(const QMenu& menu) const
{
    for (QAction* action : menu.actions()) {
        if (!action->menu() && !action->isSeparator())
            Update(action);
    }
}

void CommandRegistry::UpdateAll() const
{
    for (const auto& [id, action] : actions_)
        Update(action);
}

bool CommandRegistry::eventFilter(QObject* watched, QEvent* event)
{
    // The override reaches the focus widget just before Qt looks the key up
    // among the enabled actions: the states are made current there once.
    if (event->type() == QEvent::ShortcutOverride && watched == QApplication::focusWidget() &&
        InKeyHost(*QApplication::focusWidget()))
        UpdateAll();
    return QObject::eventFilter(watched, event);
}

bool CommandRegistry::InKeyHost(const QWidget& widget) const
{
    for (const QWidget* host : keyHosts_)
        if (host == &widget || host->isAncestorOf(&widget))
            return true;
    return false;
}

} // namespace shell
