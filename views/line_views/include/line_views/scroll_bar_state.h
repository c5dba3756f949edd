// A line view's scroll bars as plain data: the requests a bar makes and the
// range, page and position it shows. Qt-free.
#pragma once

namespace views {

enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom, EndScroll };

// Range minimum .. maximum of content units, `page` of them shown at once.
struct ScrollBarState {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;

    // The bar stays shown but is disabled when everything fits the page.
    bool Scrolls() const { return maximum - minimum + 1 > page; }
    // The largest position the bar's thumb can take.
    int HighestPosition() const { return maximum - page + 1 > minimum ? maximum - page + 1 : minimum; }
    bool operator==(const ScrollBarState&) const = default;
};

// Where a request moves a position of 0 .. `highest` with that page (a page
// step keeps one unit of the old page in view); `thumb` is the thumb's
// place for ScrollRequest::Thumb. EndScroll keeps the position.
int ScrolledPosition(ScrollRequest request, int position, int page, int highest, int thumb);

} // namespace views
