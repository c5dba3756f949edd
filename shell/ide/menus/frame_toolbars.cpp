/*
 * Builds the frame's toolbars from their button lists and finds the toolbar or picture that
 * belongs to a command. The vectors toolbars_, windowIds_, images_ and pictures_ run in parallel,
 * one index per toolbar. They are filled before the constructor hides toolbars or sets icons,
 * since both steps look things up in them.
 */
#include "ide/menus/frame_toolbars.h"

#include "ide/menus/command_registry.h"
#include "ide/menus/toolbar_pictures.h"

#include "commands/menu_command_ids.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace shell {

FrameToolbarSet::FrameToolbarSet(QMainWindow& frame, CommandRegistry& registry, CommandMap& commands,
                                 int standardResource, int variant)
    : variant_(variant)
{
    for (const FrameToolbar& toolbarKind : FrameToolbars(standardResource, variant)) {
        toolbars_.push_back(Make(frame, registry, toolbarKind));
        registry.Register(toolbarKind.windowId, QString::fromStdString(toolbarKind.title), true);
    }
    // Unless variant 1, the others wait until a layout shows them.
    if (variant != 1) {
        for (QToolBar* toolbar : toolbars_) {
            if (toolbar != GetToolbarByIndex(ID_VIEW_STANDARD_TOOLBAR - ID_VIEW_TOOLBAR_FIRST))
                toolbar->hide();
        }
    }
    // isHidden reads the toolbar's own state, so hiding the frame does not by itself change the
    // check mark. The handlers keep a pointer to this set, which must outlive their use.
    commands.Add(ID_VIEW_TOOLBAR_FIRST, ID_VIEW_TOOLBAR_LAST,
                 [this](int id) {
                     if (QToolBar* toolbar = ByCommand(id))
                         toolbar->setVisible(toolbar->isHidden());
                 },
                 [this](int id) {
                     QToolBar* toolbar = ByCommand(id);
                     return CommandState{true, toolbar && !toolbar->isHidden()};
                 });
    // Each command's menu item and button show the first toolbar's picture.
    for (const std::vector<ToolbarImageButton>& buttons : images_) {
        for (const ToolbarImageButton& button : buttons) {
            if (QAction* action = registry.Action(button.id))
                action->setIcon(MenuPicture(button.id));
        }
    }
}

QToolBar* FrameToolbarSet::Make(QMainWindow& frame, CommandRegistry& registry, const FrameToolbar& toolbarKind)
{
    auto* toolbar = new QToolBar(QString::fromStdString(toolbarKind.title), &frame);
    // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so a
    // changed title no longer matches a saved layout.
    toolbar->setObjectName(QString::fromStdString(toolbarKind.title));
    toolbar->setIconSize(QSize(16, 16));
    const ToolbarButtons buttons = ToolbarButtonsOf(toolbarKind.resource);
    // Separators take no slot here: for a button, a separator and a button, the pictures are at 0
    // and 1.
    std::vector<QIcon> pictures;
    for (const ToolbarButton& button : buttons) {
        if (button.id == 0) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = registry.Register(button.id, QString::fromStdString(button.tip));
        action->setToolTip(QString::fromStdString(button.tip));
        toolbar->addAction(action);
        pictures.push_back(ToolbarPicture(button.id));
    }
    std::vector<ToolbarImageButton> images = ImageButtons(buttons);
    for (ToolbarImageButton& image : images) {
        // MenuPicture indexes pictures_ with the image it is given, so FindMenuImage must not
        // return an entry marked -1.
        if (pictures[static_cast<size_t>(image.image)].isNull())
            image.image = -1;
    }
    images_.push_back(std::move(images));
    pictures_.push_back(std::move(pictures));
    windowIds_.push_back(toolbarKind.windowId);
    frame.addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

QToolBar* FrameToolbarSet::GetToolbarByIndex(int index) const
{
    // Index 3 is the Debug toolbar too.
    const int id = ID_VIEW_TOOLBAR_FIRST + (index == 3 ? 4 : index);
    for (size_t i = 0; i < toolbars_.size(); ++i) {
        // Command 1513 gives index 3 and finds the toolbar with window id 1514, so 1513 and 1514
        // toggle the same one. Indexes such as 0 and 5 give null.
        if (windowIds_[i] == id && (index == 1 || index == 2 || index == 3 || index == 4 || index == 6))
            return toolbars_[i];
    }
    return nullptr;
}

QIcon FrameToolbarSet::MenuPicture(int id) const
{
    const std::optional<MenuImageRef> ref = FindMenuImage(images_, id);
    if (!ref)
        return {};
    return pictures_[static_cast<size_t>(ref->toolbar)][static_cast<size_t>(ref->image)];
}

} // namespace shell
