// The one action of each command id. A trigger, a key or a direct dispatch
// goes through the command chain (the focused docking pane, the active view,
// its document, its child frame, the main frame, the application); the
// enabled and checked states come only from the ids' update functions, run
// when a menu opens, before a key is matched against the actions' keys (a
// stop the idle pass has not shown yet must not drop the next key), and on
// each idle pass.
#pragma once

#include "commands/command_target.h"
#include "commands/key_tables.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QString;
class QWidget;

namespace shell {

class CommandRegistry : public QObject {
public:
    using ChainProvider = std::function<std::vector<CommandTarget*>()>;

    // The actions' keys work wherever the focus is inside `keyHost`.
    CommandRegistry(QWidget* keyHost, ChainProvider chain);
    // ... and inside `host` too (a bar that may float as a window of its own).
    void AddKeyHost(QWidget* host);

    // The action of the id, made on the first call with this text.
    QAction* Register(int id, const QString& text, bool checkable = false);
    QAction* Action(int id) const;
    // 0 for an action of no command.
    static int IdOf(const QAction* action);

    // Each action gets the keys of its id from the global table, then from
    // the frame table; an id without an action gets one.
    void SetKeyTables(const KeyTable& global, const KeyTable& frame);

    // Runs the command through the chain when its state is enabled.
    bool Dispatch(int id);
    CommandState Query(int id) const;

    void Update(QAction* action) const;
    void Update(const QMenu& menu) const;
    void UpdateAll() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InKeyHost(const QWidget& widget) const;

    std::vector<QWidget*> keyHosts_;
    ChainProvider chain_;
    std::map<int, QAction*> actions_;
};

} // namespace shell
