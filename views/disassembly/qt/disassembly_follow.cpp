/*
 * Tracks the view whose listing is built and the view that follows apart, through QPointers that
 * turn null when the window is destroyed.
 */
#include "disassembly_follow.h"

#include "dis_view_window.h"

namespace views {

void DisassemblyFollow::SetDisassemblyView(DisViewWindow* view)
{
    if (built_)
        built_->FreeListing();
    built_ = view;
    following_ = view;
    if (view)
        view->AttachListing();
}

// built_ stays set, so the next SetDisassemblyView can still free that listing.
void DisassemblyFollow::Forget() { following_ = nullptr; }

DisViewWindow* DisassemblyFollow::Following() const { return following_; }

void DisassemblyFollow::DisViewFollowPC()
{
    if (!following_)
        return;
    if (following_->isVisible())
        following_->ScrollToProgramCounter();
    else
        following_ = nullptr;
}

void DisassemblyFollow::InvalidateDisassemblyView()
{
    if (following_)
        following_->viewport()->update();
}

} // namespace views
