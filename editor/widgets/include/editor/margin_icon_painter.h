// The drawings of the margin icons (MarginIcon ids), each in a square at the
// left of a line's margin cell.
#pragma once

class QPainter;
class QRect;

namespace editor {

// Nothing for an id that has no drawing.
void DrawMarginIcon(QPainter& painter, int icon, const QRect& cell);

} // namespace editor
