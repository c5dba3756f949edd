// The menu bar made from the menus' lists of ids (one action per id, from
// the command registry). It follows the active window's menu resource, and
// keeps the parts that change current when a pop-up opens: the recent files
// in place of "Recent File", and the window menu's list of child windows
// followed by "Windows ..".
#pragma once

#include "commands/menu_lists.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace shell {

class CommandRegistry;

class MenuBuilder {
public:
    struct Sources {
        std::function<std::vector<QString>()> recentFiles;  // the texts of the entries, newest first
        std::function<std::vector<QString>()> windowTitles; // the child windows, in the client's order
        std::function<int()> activeWindow;                  // its index in windowTitles, -1 none
        std::function<void(QMenu&)> preparePopup;           // each pop-up once it is made
    };

    MenuBuilder(QMenuBar& bar, CommandRegistry& registry, Sources sources);

    // Shows the menu bar of the resource, unless it is the one shown; its
    // pop-ups are made the first time and kept.
    void Install(int resource);
    int Installed() const { return installed_; }

    // The pop-up of the bar with that title ("&File"), or null.
    QMenu* Popup(const QString& title) const;

    // A pop-up made from its list, kept current as it opens (a context menu).
    QMenu* MakePopup(QWidget* parent, const MenuEntry& popup);

private:
    // The entry's text; its key text where no key is bound to the action.
    static void ApplyText(QAction& action, const MenuEntry& entry);
    void RefreshRecentFiles(QMenu& menu, int position);
    void RefreshWindowList(QMenu& menu);

    QMenuBar& bar_;
    CommandRegistry& registry_;
    Sources sources_;
    int installed_ = 0;
    std::map<int, std::vector<QMenu*>> popups_; // the bar's pop-ups of each resource, children of the bar
    QAction* windowSeparator_ = nullptr;
};

} // namespace shell
