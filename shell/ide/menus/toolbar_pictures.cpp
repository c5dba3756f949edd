/*
 * Paints the pictures of toolbar buttons and tabs with QPainter instead of loading image files.
 * One table maps an int key to a drawing function; both public lookups go through Draw, which runs
 * the function once per resolution and collects the results in an icon. Command ids are the
 * positive keys and tabs the negative ones, so the two share the table without clashing. Drawings
 * work on a 16 by 16 grid with y growing downwards, and the small shape helpers change the
 * painter's pen and brush without restoring them, so a drawing sets its own before each shape of
 * its own. The table is built once, but the icon is painted again at each call.
 */
#include "ide/menus/toolbar_pictures.h"

#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace shell {
namespace {

using Drawing = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(235, 190, 50);

// A sheet with its top right corner folded: the outline cuts off a corner of 4 units and two more
// lines draw the fold, so w and h must be larger than 4. The defaults span x 3 to 13 and y 1 to
// 15. The paper brush is opaque, so a page hides what was drawn under it.
void Page(QPainter& p, int x = 3, int y = 1, int w = 10, int h = 14)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

// Rows stand 2 units apart: y = 7 with a count of 3 gives rows at 7, 9 and 11.
void Lines(QPainter& p, int x, int y, int count, int w = 6)
{
    p.setPen(QColor(120, 120, 120));
    for (int i = 0; i < count; ++i)
        p.drawLine(x, y + 2 * i, x + w, y + 2 * i);
}

// A letter or two in a coloured box: the commands that are words.
Drawing Badge(const QString& text, QColor color)
{
    // Text and colour are captured by value, because the drawing stays in the table long after
    // Badge has returned.
    return [text, color](QPainter& p) {
        p.setPen(color.darker(140));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
        QFont font = p.font();
        // Two letters need the smaller size to fit the box. The size is in pixels of the 16-unit
        // grid, so the painter's scale enlarges the text along with the box.
        font.setPixelSize(text.size() > 1 ? 8 : 10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 2, 16, 12), Qt::AlignCenter, text);
    };
}

// The head is made from the shaft: each barb ends a third of the length back and a quarter of it
// to the side. From (8, 1) to (8, 10), d is (0, 9) and n is (-2.25, 0), so the barbs end at (5.75,
// 7) and (10.25, 7). A longer arrow therefore gets a larger head.
void Arrow(QPainter& p, QPointF from, QPointF to, QColor color)
{
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const QPointF n(-d.y() / 4, d.x() / 4);
    p.drawLine(to, to - d / 3 + n);
    p.drawLine(to, to - d / 3 - n);
}

// The cloth ends at y = 8, which leaves the lower right free for the arrow or cross that the
// bookmark commands add.
void Flag(QPainter& p, QColor color)
{
    p.setPen(kInk);
    p.drawLine(4, 2, 4, 14);
    p.setBrush(color);
    p.drawPolygon(QPolygon({QPoint(5, 2), QPoint(13, 5), QPoint(5, 8)}));
}

// x and y are the corner of the lens; the handle reaches 10 units further both ways. At (5, 5) it
// ends at (15, 15), just inside the grid.
void Magnifier(QPainter& p, int x, int y)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(x, y, 7, 7));
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 6.5, y + 6.5), QPointF(x + 10, y + 10));
}

// The title strip covers y 3 to 6 inside the frame; callers put their content below it.
void Window(QPainter& p, QColor title)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(1, 2, 13, 11);
    p.fillRect(2, 3, 12, 3, title);
}

// `over` is tested first and wins if both flags are set; with neither set the arrow points down
// into the lines.
void Step(QPainter& p, bool over, bool out)
{
    p.setPen(kInk);
    for (int y : {4, 8, 12})
        p.drawLine(9, y, 14, y);
    p.setBrush(Qt::NoBrush);
    if (over) {
        p.setPen(QPen(kBlue, 2));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // This is the upper half of the ellipse; its right end is (12, 6), where the arrow down
        // begins.
        p.drawArc(QRect(2, 2, 10, 8), 0, 180 * 16);
        Arrow(p, QPointF(12, 6), QPointF(12, 10), kBlue);
    } else if (out) {
        Arrow(p, QPointF(5, 13), QPointF(5, 3), kBlue);
    } else {
        Arrow(p, QPointF(2, 3), QPointF(7, 9), kBlue);
    }
}

const std::map<int, Drawing>& Drawings()
{
    // Built at the first call and then kept. The keys must differ: a map holds one entry per key,
    // so two commands with the same id would silently share one drawing.
    static const std::map<int, Drawing> drawings{
        {ID_FILE_NEW, [](QPainter& p) { Page(p); }},
        {ID_FILE_OPEN,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kYellow);
             p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(6, 4), QPoint(7, 6), QPoint(14, 6), QPoint(14, 14),
                                     QPoint(1, 14)}));
             p.setBrush(kYellow.lighter(130));
             // The lighter front is drawn second, so that it overlaps the back of the folder.
             p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
         }},
        {ID_FILE_SAVE,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kBlue);
             p.drawRect(1, 1, 13, 13);
             p.fillRect(4, 2, 8, 5, kPaper);
             p.fillRect(5, 10, 6, 4, QColor(180, 180, 180));
         }},
        {ID_LU_SAVE_AND_COMPILE,
         [](QPainter& p) {
             Page(p, 1, 1, 9, 13);
             // Starts inside the page's right edge at x = 10, so the page must be painted first.
             Arrow(p, QPointF(8, 11), QPointF(15, 11), kGreen);
         }},
        {ID_ADD_AUDIO_FILES,
         [](QPainter& p) {
             p.setPen(QPen(kBlue, 1.5));
             p.setBrush(Qt::NoBrush);
             QPainterPath wave;
             wave.moveTo(1, 8);
             // The two remainders vary the direction and the height of the swing, so the peaks
             // look uneven. x = 4 gives 8 - 1.5 * 2 = 5, x = 7 gives 8 + 1.5 * 2 = 11 and x = 8
             // gives 8 - 1.5 * 3 = 3.5; over the whole range y stays between 3.5 and 12.5.
             for (int x = 1; x <= 11; ++x)
                 wave.lineTo(x, 8 + ((x % 4) - 1.5) * (x % 3 + 1));
             p.drawPath(wave);
             p.setPen(QPen(kGreen, 2));
             p.drawLine(12, 9, 12, 15);
             p.drawLine(9, 12, 15, 12);
         }},
        {ID_PRODUCTION_TEST, Badge(QStringLiteral("PT"), QColor(120, 80, 160))},
        {ID_EDIT_CUT,
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1.2));
             p.drawLine(5, 1, 10, 9);
             p.drawLine(10, 1, 5, 9);
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(kRed, 1.5));
             p.drawEllipse(QRectF(1.5, 9.5, 4, 4));
             p.drawEllipse(QRectF(9.5, 9.5, 4, 4));
         }},
        {ID_EDIT_COPY,
         [](QPainter& p) {
             Page(p, 1, 1, 8, 10);
             // The second page covers part of the first, which makes it the front one; the text
             // lines go on last.
             Page(p, 6, 5, 8, 10);
             Lines(p, 8, 10, 2, 4);
         }},
        {ID_EDIT_PASTE,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(QColor(170, 120, 60));
             p.drawRect(1, 2, 10, 12);
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(4, 1, 4, 3);
             // Painted after the board and its clip, so that the sheet lies on top.
             Page(p, 7, 6, 8, 9);
         }},
        {ID_EDIT_UNDO, [](QPainter& p) { Arrow(p, QPointF(13, 10), QPointF(3, 6), kBlue); }},
        {ID_EDIT_REDO, [](QPainter& p) { Arrow(p, QPointF(3, 10), QPointF(13, 6), kBlue); }},
        {ID_APP_ABOUT, Badge(QStringLiteral("?"), kBlue)},
        {ID_FIND_IN_FILES,
         [](QPainter& p) {
             Page(p, 1, 1, 9, 12);
             Magnifier(p, 5, 5);
         }},
        {ID_TOGGLE_BOOKMARK, [](QPainter& p) { Flag(p, kBlue); }},
        {ID_PREV_BOOKMARK,
         [](QPainter& p) {
             Flag(p, kBlue);
             Arrow(p, QPointF(15, 12), QPointF(8, 12), kGreen);
         }},
        {ID_NEXT_BOOKMARK,
         [](QPainter& p) {
             Flag(p, kBlue);
             Arrow(p, QPointF(8, 12), QPointF(15, 12), kGreen);
         }},
        {ID_CLEAR_BOOKMARKS,
         [](QPainter& p) {
             Flag(p, kBlue);
             // The cross lies below and to the right of the cloth, so the flag stays recognisable.
             p.setPen(QPen(kRed, 2));
             p.drawLine(9, 9, 15, 15);
             p.drawLine(15, 9, 9, 15);
         }},
        {ID_EDIT_FIND, [](QPainter& p) { Magnifier(p, 2, 2); }},
        {ID_DEBUG_RESET,
         [](QPainter& p) {
             p.setPen(QPen(kBlue, 2));
             p.setBrush(Qt::NoBrush);
             // Starts at 60 degrees and runs 300 counterclockwise, which leaves a gap at the upper
             // right for the arrowhead drawn next.
             p.drawArc(QRect(2, 2, 11, 11), 60 * 16, 300 * 16);
             p.setBrush(kBlue);
             p.drawPolygon(QPolygon({QPoint(9, 0), QPoint(14, 3), QPoint(9, 6)}));
         }},
        {ID_STOP_DEBUGGING,
         [](QPainter& p) {
             p.setPen(kRed.darker(130));
             p.setBrush(kRed);
             p.drawRect(3, 3, 10, 10);
         }},
        {ID_DEBUG_BREAK,
         [](QPainter& p) {
             p.fillRect(4, 2, 3, 12, kBlue);
             p.fillRect(9, 2, 3, 12, kBlue);
         }},
        {ID_SHOW_NEXT_STATEMENT,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kYellow);
             p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(8, 5), QPoint(8, 2), QPoint(14, 8), QPoint(8, 14),
                                     QPoint(8, 11), QPoint(2, 11)}));
         }},
        {ID_STEP_INTO, [](QPainter& p) { Step(p, false, false); }},
        {ID_STEP_OVER, [](QPainter& p) { Step(p, true, false); }},
        {ID_STEP_OUT, [](QPainter& p) { Step(p, false, true); }},
        {ID_RUN_TO_CURSOR,
         [](QPainter& p) {
             // Six rows from y = 3 to 13, ending at x = 10, short of the cursor bar at 12.
             Lines(p, 2, 3, 6, 8);
             p.setPen(QPen(kInk, 2));
             p.drawLine(12, 2, 12, 14);
         }},
        {ID_PC_TO_CURSOR, Badge(QStringLiteral("PC"), kGreen)},
        {ID_VIEW_WATCH,
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(QColor(200, 230, 255));
             p.drawEllipse(QRectF(1, 5, 6, 6));
             p.drawEllipse(QRectF(9, 5, 6, 6));
             p.drawLine(7, 7, 9, 7);
         }},
        {ID_VIEW_VARIABLES,
         [](QPainter& p) {
             Window(p, kBlue);
             p.setPen(kInk);
             QFont font = p.font();
             font.setPixelSize(8);
             p.setFont(font);
             p.drawText(QRect(2, 6, 12, 7), Qt::AlignCenter, QStringLiteral("x="));
         }},
        {ID_VIEW_REGISTERS,
         [](QPainter& p) {
             Window(p, kGreen);
             Lines(p, 3, 8, 3, 9);
         }},
        {ID_VIEW_MEMORY,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(QColor(60, 60, 60));
             p.drawRect(3, 2, 9, 12);
             // Four pins on each side, at y = 3, 6, 9 and 12.
             for (int y = 3; y < 14; y += 3) {
                 p.drawLine(1, y, 2, y);
                 p.drawLine(13, y, 14, y);
             }
         }},
        {ID_VIEW_CALL_STACK,
         [](QPainter& p) {
             p.setPen(kInk);
             for (int i = 0; i < 3; ++i) {
                 // Only the top box is yellow, to set the uppermost entry apart; the boxes stand
                 // at y = 2, 6 and 10.
                 p.setBrush(i == 0 ? kYellow : kPaper);
                 p.drawRect(2, 2 + 4 * i, 11, 3);
             }
         }},
        {ID_VIEW_DISASSEMBLY, Badge(QStringLiteral("A"), QColor(90, 90, 90))},
        {ID_VIEW_LU_MEMORY, Badge(QStringLiteral("LM"), QColor(0, 120, 130))},
        {ID_VIEW_LU_VARIABLE, Badge(QStringLiteral("LV"), QColor(0, 120, 130))},
        {ID_VIEW_LU_KEY_DISPLAY, Badge(QStringLiteral("LK"), QColor(0, 120, 130))},
        {ID_BUILD,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(QColor(180, 120, 60));
             // Two bricks below and one on top: i = 0 and 1 give (1, 9) and (6, 9), and i = 2
             // gives (3, 4), as i / 2 becomes 1 and both shifts the brick and lifts it.
             for (int i = 0; i < 3; ++i)
                 p.drawRect(1 + 5 * (i % 2) + (i / 2) * 2, 9 - 5 * (i / 2), 6, 4);
             Arrow(p, QPointF(12, 14), QPointF(12, 3), kGreen);
         }},
        {ID_ASSEMBLY, Badge(QStringLiteral("A"), kGreen)},
        {ID_REBUILD_ALL,
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(QColor(180, 120, 60));
             // A two by two grid: the columns are at x = 1 and 8, the rows at y = 3 and 9.
             for (int i = 0; i < 4; ++i)
                 p.drawRect(1 + 7 * (i % 2), 3 + 6 * (i / 2), 6, 4);
         }},
        {ID_STOP_BUILD,
         [](QPainter& p) {
             p.setPen(kRed.darker(130));
             p.setBrush(kRed);
             p.drawEllipse(2, 2, 12, 12);
             p.setPen(QPen(Qt::white, 2));
             p.drawLine(5, 8, 11, 8);
         }},
        {ID_DOWNLOAD,
         [](QPainter& p) {
             p.fillRect(2, 12, 12, 3, QColor(60, 60, 60));
             Arrow(p, QPointF(8, 1), QPointF(8, 10), kBlue);
         }},
        {ID_DEBUG_GO,
         [](QPainter& p) {
             p.setPen(kGreen.darker(130));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
         }},
        {ID_TOGGLE_BREAKPOINT,
         [](QPainter& p) {
             p.setPen(kRed.darker(140));
             p.setBrush(kRed);
             p.drawEllipse(3, 3, 10, 10);
         }},
        {ID_REMOVE_ALL_BREAKPOINTS,
         [](QPainter& p) {
             p.setPen(kRed.darker(140));
             p.setBrush(kRed);
             p.drawEllipse(1, 1, 8, 8);
             p.drawEllipse(6, 6, 8, 8);
             // The stroke comes last, so that it crosses both discs.
             p.setPen(QPen(kInk, 1.5));
             p.drawLine(2, 14, 14, 2);
         }},
        // The Workspace bar's tabs.
        {-1, [](QPainter& p) { Page(p); Lines(p, 5, 7, 3); }},
        {-2, Badge(QStringLiteral("i"), kBlue)},
        {-3,
         [](QPainter& p) {
             p.setPen(kInk);
             p.drawLine(4, 4, 4, 12);
             p.drawLine(4, 8, 10, 8);
             p.drawLine(4, 12, 10, 12);
             p.setBrush(kYellow);
             // The boxes are painted after the branches and cover the line ends.
             for (QPoint at : {QPoint(2, 2), QPoint(9, 6), QPoint(9, 10)})
                 p.drawRect(QRect(at, QSize(4, 4)));
         }},
    };
    return drawings;
}

QIcon Draw(int key)
{
    const auto drawing = Drawings().find(key);
    // A key without a drawing gives a null icon, which callers can test for.
    if (drawing == Drawings().end())
        return {};
    QIcon icon;
    // One pixmap of 16 pixels and one of 32, so that Qt can choose the sharper one on a
    // high-density screen. Each pass has a fresh painter, so no pen or font carries over from the
    // first.
    for (int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        // A new pixmap has undefined content; without the fill the background would be garbage.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Lets one drawing serve both sizes: at scale 2 the point (8, 8) lands on pixel (16, 16).
        painter.scale(scale, scale);
        drawing->second(painter);
        painter.end();
        // Set after painting on purpose. A painter opened on a pixmap with ratio 2 scales by 2
        // itself, and with the scale above the drawing would come out four times as large.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// Ids of zero and below are refused here, so that a command can never pick up a tab's drawing.
QIcon ToolbarPicture(int commandId) { return commandId > 0 ? Draw(commandId) : QIcon(); }

// Index 0, 1 and 2 become the keys -1, -2 and -3; other indexes give a null icon. The resource is
// ignored, so every bar gets the same three pictures.
QIcon TabPicture(int /*resource*/, int index) { return index >= 0 && index < 3 ? Draw(-1 - index) : QIcon(); }

} // namespace shell
