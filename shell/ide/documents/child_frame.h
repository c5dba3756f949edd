// The document windows: CChd2Frame for source windows (the assembly and Lu
// templates), CChildFrame for the others (memory dump, error view). Each
// holds one view of one document; closing the last frame of a modified
// document asks its save question first.
#pragma once

#include "commands/command_target.h"

#include <QMdiSubWindow>

namespace shell {

class IdeDocument;
class IdeView;

class ChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    enum class Kind {
        Source, // CChd2Frame
        Other,  // CChildFrame
    };

    ChildFrame(Kind kind, IdeView& view);
    // The next window is activated first, then the view goes: the frame's
    // destroyed signal, which Qt sends before it deletes the children, takes
    // the view's document with it.
    ~ChildFrame() override;

    Kind FrameKind() const { return kind_; }
    IdeView& View() const { return view_; }
    IdeDocument& Document() const;

    // Shows and activates the frame in its MDI area. A source window comes
    // up maximised when no window is active, the active one is maximised, or
    // it is maximised itself; the others keep the framework's choice.
    void ActivateFrame();

    bool OnCommand(int) override { return false; }
    std::optional<CommandState> UpdateCommand(int) override { return std::nullopt; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Kind kind_;
    IdeView& view_;
};

} // namespace shell
