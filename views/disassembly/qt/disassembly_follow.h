// The one disassembly listing of the program and the view that follows the
// program counter: attached when the debugging layout shows the
// Disassembly bar, freed when the layout is left.
#pragma once

#include <QPointer>

namespace views {

class DisViewWindow;

class DisassemblyFollow {
public:
    // Frees the listing built; for a view, builds its listing, scrolls it to
    // the program counter and lets it follow.
    void SetDisassemblyView(DisViewWindow* view);
    // The following view, when visible, scrolls to the program counter;
    // a hidden one is forgotten.
    void DisViewFollowPC();
    // The following view repaints (after breakpoints changed).
    void InvalidateDisassemblyView();
    void Forget();
    DisViewWindow* Following() const;

private:
    QPointer<DisViewWindow> built_;
    QPointer<DisViewWindow> following_;
};

} // namespace views
