// The window commands on the MDI client: tiling in rows or columns,
// cascading, lining up the minimised windows, and the next window.
#pragma once

#include "ide_core/mdi_arrangement.h"

#include <QList>

class QMdiArea;
class QMdiSubWindow;

namespace shell {

// The child windows in the client's order, without those closed but not
// yet deleted.
QList<QMdiSubWindow*> OpenWindows(QMdiArea& area);

// The windows that are not minimised fill the area.
void TileWindows(QMdiArea& area, TileDirection direction);
void CascadeWindows(QMdiArea& area);
// The minimised windows in a row along the bottom.
void ArrangeIcons(QMdiArea& area);
// Restores `chosen` and minimises every other window, then tiles or cascades.
void ArrangeChosen(QMdiArea& area, const QList<QMdiSubWindow*>& chosen, bool cascade, TileDirection direction);

} // namespace shell
