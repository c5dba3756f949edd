/*
 * Turns lists of menu entries into QMenus whose actions come from the command registry, and puts
 * the pop-ups of one resource at a time on the bar. MakePopup builds nested pop-ups recursively
 * and ties each one's aboutToShow signal to the refreshing of its texts, lists and states. The
 * changing parts come from the Sources callbacks; a list callback that is not set counts as an
 * empty list. The signal handlers hold a pointer to the builder, so it must outlive the last
 * opening of its pop-ups.
 */
#include "ide/menus/menu_builder.h"

#include "ide/menus/command_registry.h"

#include "commands/command_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace shell {
namespace {

bool IsRecentFileId(int id) { return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST; }

bool IsWindowListId(int id)
{
    return (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kWindowMenuEntries) || id == ID_WINDOW_LIST;
}

const QString kRecentFileText = QStringLiteral("Recent File");
const QString kWindowMenuTitle = QStringLiteral("&Window");

} // namespace

MenuBuilder::MenuBuilder(QMenuBar& bar, CommandRegistry& registry, Sources sources)
    : bar_(bar), registry_(registry), sources_(std::move(sources))
{
}

void MenuBuilder::Install(int resource)
{
    // installed_ starts at 0, so a resource of 0 counts as already shown.
    if (resource == installed_)
        return;
    installed_ = resource;
    // Each resource's pop-ups are made once and kept: the switch can come
    // while an entry of a pop-up it takes away still runs (a dialog that
    // closed the last window), and that pop-up's code goes on afterwards.
    std::vector<QMenu*>& popups = popups_[resource];
    if (popups.empty()) {
        for (const MenuEntry& popup : MenuBarOf(resource))
            popups.push_back(MakePopup(&bar_, popup));
    }
    // The bar lets go of its entries without deleting them: each belongs to its QMenu, which
    // popups_ keeps for the next switch.
    bar_.clear();
    for (QMenu* popup : popups)
        bar_.addMenu(popup);
}

// Searches the bar as it is now, so the kept pop-ups of another resource are not found. The title
// must match with its ampersand.
QMenu* MenuBuilder::Popup(const QString& title) const
{
    for (QAction* action : bar_.actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

QMenu* MenuBuilder::MakePopup(QWidget* parent, const MenuEntry& popup)
{
    auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
    if (sources_.preparePopup)
        sources_.preparePopup(*menu);
    int recentPosition = -1;
    std::vector<std::pair<QAction*, MenuEntry>> commands;
    for (const MenuEntry& entry : popup.entries) {
        switch (entry.kind) {
        case MenuEntry::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Popup:
            menu->addMenu(MakePopup(menu, entry));
            break;
        case MenuEntry::Command:
            // With three actions ahead of this entry the position is 3, and each refresh puts the
            // files there again. This holds as long as the actions ahead of it stay the same in
            // number.
            if (entry.id == ID_FILE_MRU_FILE1)
                recentPosition = static_cast<int>(menu->actions().size());
            commands.emplace_back(registry_.Register(entry.id, QString::fromStdString(entry.text)), entry);
            menu->addAction(commands.back().first);
            break;
        }
    }
    const bool windowMenu = menu->title() == kWindowMenuTitle;
    // The order matters: ApplyText puts the list's text on the recent file action, which
    // RefreshRecentFiles then overwrites, and the states come last so that the actions just
    // inserted get theirs too. The command list is captured by copy because the local one ends
    // with this call.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, recentPosition, windowMenu, commands] {
        // One action may serve menus with different texts: each takes its own.
        for (const auto& [action, entry] : commands)
            ApplyText(*action, entry);
        if (recentPosition >= 0)
            RefreshRecentFiles(*menu, recentPosition);
        if (windowMenu)
            RefreshWindowList(*menu);
        registry_.Update(*menu);
    });
    return menu;
}

void MenuBuilder::ApplyText(QAction& action, const MenuEntry& entry)
{
    QString text = QString::fromStdString(entry.text);
    // Qt shows what follows a tab in the shortcut column, so the key text stands in there until a
    // real shortcut is bound.
    if (action.shortcut().isEmpty() && !entry.keyText.empty())
        text += QLatin1Char('\t') + QString::fromStdString(entry.keyText);
    action.setText(text);
}

void MenuBuilder::RefreshRecentFiles(QMenu& menu, int position)
{
    // The loop runs over the copy that actions() returns, so entries can be removed on the way;
    // the registry still owns them.
    for (QAction* action : menu.actions()) {
        if (IsRecentFileId(CommandRegistry::IdOf(action)))
            menu.removeAction(action);
    }
    const std::vector<QString> files = sources_.recentFiles ? sources_.recentFiles() : std::vector<QString>{};
    // Taken after the removal, when the position names the entry that follows the files; null
    // appends them at the end.
    QAction* before = position < menu.actions().size() ? menu.actions().at(position) : nullptr;
    if (files.empty()) {
        QAction* placeholder = registry_.Register(ID_FILE_MRU_FILE1, kRecentFileText);
        placeholder->setText(kRecentFileText);
        menu.insertAction(before, placeholder);
        return;
    }
    for (size_t i = 0; i < files.size() && i < static_cast<size_t>(kRecentFileCount); ++i) {
        QAction* action = registry_.Register(ID_FILE_MRU_FILE1 + static_cast<int>(i), QString());
        // The first file, say a.txt, becomes "&1 a.txt" on ID_FILE_MRU_FILE1, with its digit as
        // the mnemonic.
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
        menu.insertAction(before, action);
    }
}

void MenuBuilder::RefreshWindowList(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        // The separator has no command id, so it is recognised by its pointer.
        if (IsWindowListId(CommandRegistry::IdOf(action)) || action == windowSeparator_)
            menu.removeAction(action);
    }
    const std::vector<QString> titles = sources_.windowTitles ? sources_.windowTitles() : std::vector<QString>{};
    const int active = sources_.activeWindow ? sources_.activeWindow() : -1;
    if (!titles.empty()) {
        if (!windowSeparator_) {
            windowSeparator_ = new QAction(&bar_);
            windowSeparator_->setSeparator(true);
        }
        menu.addAction(windowSeparator_);
    }
    for (int i = 0; i < static_cast<int>(titles.size()) && i < kWindowMenuEntries; ++i) {
        QAction* action = registry_.Register(AFX_IDM_FIRST_MDICHILD + i, QString(), true);
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(titles[static_cast<size_t>(i)]));
        action->setChecked(i == active);
        menu.addAction(action);
    }
    menu.addAction(registry_.Register(ID_WINDOW_LIST, QStringLiteral("Windows ..")));
}

} // namespace shell
