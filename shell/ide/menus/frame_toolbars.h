// The frame's four toolbars (Standard, Edit, Debug, Build): QToolBars named
// by their titles, in one row at the top, with the commands' pictures and
// tooltips; the View commands 1510-1519 that show and hide them; and the
// pictures the menus take from them.
#pragma once

#include "commands/command_target.h"
#include "commands/menu_command_ids.h"
#include "commands/toolbar_lists.h"

#include <QIcon>

#include <vector>

class QMainWindow;
class QToolBar;

namespace shell {

class CommandRegistry;

class FrameToolbarSet {
public:
    // The main frame's toolbars: Standard from resource 1522, variant 3.
    static constexpr int kFrameStandardResource = kStandardToolbarResource;
    static constexpr int kFrameVariant = 3;

    FrameToolbarSet(QMainWindow& frame, CommandRegistry& registry, CommandMap& commands,
                    int standardResource = kFrameStandardResource, int variant = kFrameVariant);

    int Variant() const { return variant_; }
    // 1 Edit, 2 Standard, 3 and 4 Debug, 6 Build; null otherwise.
    QToolBar* GetToolbarByIndex(int index) const;
    // The toolbar a View command toggles; null for ids without one.
    QToolBar* ByCommand(int id) const { return GetToolbarByIndex(id - ID_VIEW_TOOLBAR_FIRST); }
    const std::vector<QToolBar*>& Toolbars() const { return toolbars_; }

    // The picture a menu item of the command shows; null when no toolbar
    // has one.
    QIcon MenuPicture(int id) const;

private:
    QToolBar* Make(QMainWindow& frame, CommandRegistry& registry, const FrameToolbar& toolbarKind);

    int variant_;
    std::vector<QToolBar*> toolbars_;
    std::vector<int> windowIds_;
    std::vector<std::vector<ToolbarImageButton>> images_;
    std::vector<std::vector<QIcon>> pictures_;
};

} // namespace shell
