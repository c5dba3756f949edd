// What the source windows ask of the program beside the run's parts: the
// frame's caret pane, commands and menus, the title tip, the document
// manager (a window's file shown through another template), the check of
// the editor's documents against their files and the watch views.
#pragma once

#include <string>
#include <string_view>

class QMenu;

namespace shell {

class CIdeDocManager;
class CTitleTip;
struct MenuEntry;

class SourceWindowHost {
public:
    virtual ~SourceWindowHost() = default;
    // Status pane 1.
    virtual void ShowCaretPosition(int column, int line) = 0;
    // A frame command, as the registry dispatches it.
    virtual void RunFrameCommand(int id) = 0;
    // A pop-up of the frame's menus; the caller shows it. Null without a frame.
    virtual QMenu* MakePopup(const MenuEntry& popup) = 0;
    // Null until the settings load has made it.
    virtual CTitleTip* TitleTip() const = 0;
    // The next idle pass shows the text in the title tip.
    virtual void PostTitleTip(std::string text) = 0;
    virtual CIdeDocManager& DocManager() const = 0;
    // Documents changed on disk are read again, as their users answer.
    virtual void CheckDocumentsChangedOutside() = 0;
    // The frame's add-to-watch command.
    virtual void AddWatchExpression(std::string_view name) = 0;
};

} // namespace shell
