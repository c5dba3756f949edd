// The font of the debug views, the system's fixed font, and the cell it
// gives: the frame measures it once and hands it to every view.
#pragma once

#include "line_views/cell_metrics.h"

#include <QFont>

namespace views {

QFont DebugViewFont();
// The advance of a digit; the character height plus the external
// leading.
TextCellMetrics DebugViewCellMetrics();

} // namespace views
