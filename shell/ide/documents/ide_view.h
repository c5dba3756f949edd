// What a view of a document window is to the frame: a widget that shows a
// document, takes the commands routed to views and can be moved to a line.
// A view class derives from its widget class and from IdeView.
#pragma once

#include "commands/command_target.h"
#include "ide_core/source_display.h"

class QWidget;

namespace shell {

class IdeDocument;

class IdeView : public LineView, public CommandTarget {
public:
    virtual QWidget* Widget() = 0;
    virtual IdeDocument& Document() = 0;
    // The view of an assembly source window: while such a window is active
    // the assembly commands are enabled.
    virtual bool IsAsmView() const = 0;
    // Shows the document's content again after it was read anew.
    virtual void OnDocumentReloaded() {}

    bool OnCommand(int) override { return false; }
    std::optional<CommandState> UpdateCommand(int) override { return std::nullopt; }
};

} // namespace shell
