/*
 * Checks what the view paints, by reading pixels from a grabbed image and counting pages in a
 * printed PDF. Cells turns text positions into pixel areas, and Holds looks for a colour inside
 * them. The last test only arranges a typical source window and saves a picture of it.
 */
#include "view_window.h"

#include "editor/line_marks.h"

#include <QFile>
#include <QPrinter>

#include <cstdlib>

namespace editor::testing {
namespace {

// Whether any pixel of `area` has `colour`, or nearly: the text is drawn
// smooth, so a stroke may nowhere cover a whole pixel.
bool Holds(const QImage& image, const QRect& area, const QColor& colour)
{
    // Both loops include the last index, because bottom() and right() of a QRect are its last
    // pixels, not one past them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may be off by 64: for pure blue, (60, 60, 200) passes, while white
            // fails on red and green.
            if (std::abs(pixel.red() - colour.red()) <= 64 && std::abs(pixel.green() - colour.green()) <= 64 &&
                std::abs(pixel.blue() - colour.blue()) <= 64)
                return true;
        }
    return false;
}

QRect Cells(const EditView& view, int line, int column, int count)
{
    const CMEditView& core = view.Core();
    return {core.XOfColumn(column), core.YOfLine(line), count * core.CharWidth(), core.LineHeight()};
}

TEST(EditViewPaintingTest, ClassesAndMarksReachTheScreen)
{
    ViewWindow window("include x\r\n; c\r\nabc def\r\nmore\r\n");
    window.view.clearFocus(); // no caret over the cells
    window.debugger.statementFlag = true;
    window.view.Core().ShowStatement(4, 5, 0);
    // Both ends are the same position; the last argument makes the selection take in the whole
    // row.
    window.view.Core().Buffer().SetSelection({2, 0}, {2, 0}, true);
    const QImage image = window.Grab();

    EXPECT_EQ(image.pixelColor(1, 1), QColor(240, 240, 240));
    // The keyword fills columns 0 to 6. The x in column 8 must not share its blue.
    EXPECT_TRUE(Holds(image, Cells(window.view, 0, 0, 7), QColor(0, 0, 255)));
    EXPECT_FALSE(Holds(image, Cells(window.view, 0, 8, 1), QColor(0, 0, 255)));
    EXPECT_TRUE(Holds(image, Cells(window.view, 1, 0, 3), QColor(0, 128, 0)));
    // The selected line: black cells, white text, up to its line break.
    const QRect selected = Cells(window.view, 2, 0, 8);
    // The text fills seven cells and the line break an eighth, so column 9 is white again. Corner
    // pixels are read because the letters' strokes stay clear of them.
    EXPECT_EQ(image.pixelColor(selected.topLeft()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(selected.bottomRight()), QColor(Qt::black));
    EXPECT_TRUE(Holds(image, selected, QColor(Qt::white)));
    EXPECT_EQ(image.pixelColor(Cells(window.view, 2, 9, 1).center()), QColor(Qt::white));
    // The Lu statement mark: yellow at column 4 of row 3.
    EXPECT_EQ(image.pixelColor(window.view.Core().XOfColumn(4), window.view.Core().YOfLine(3)), QColor(255, 255, 0));

    window.debugger.statementFlag = false;
    // Only the flag changed, with no new ShowStatement call, so the mark's visibility must be
    // asked for on each paint.
    const QImage after = window.Grab();
    EXPECT_NE(after.pixelColor(window.view.Core().XOfColumn(4), window.view.Core().YOfLine(3)), QColor(255, 255, 0));
}

TEST(EditViewPaintingTest, PrintingGivesOnePageOfTheVisibleLines)
{
    // 500 lines are far more than fit in the window, so printing the whole document would give
    // several pages.
    ViewWindow window(NumberedLines(500));
    const std::string pdf = (window.folder.Path() / "out.pdf").string();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    window.view.PrintTo(printer);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character after the name tells a page object from the /Pages tree node, which is counted
    // separately.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>"), 1);
    EXPECT_EQ(bytes.count("/Type /Pages"), 1);
}

TEST(EditViewPaintingTest, ASourceWindowAsAPersonSeesIt)
{
    const std::string text =
        "; demo.asm: blink a LED\r\n"
        "        include \"TQ40K.H\"\r\n"
        "M10     equ     0x1F        ; a register word\r\n"
        "\r\n"
        "start:  mov     a,#5\r\n"
        "        mov     p3,a        /* port 3 */\r\n"
        "loop:   dec     a\r\n"
        "        jnz     loop\r\n"
        "        db      \"\xD6\xD0\xCE\xC4\", 12h\r\n"
        "//{{VARLO_DATA\r\n"
        "        include data.inc\r\n"
        "//}}VARLO_DATA\r\n"
        "        ENDM\r\n";
    ViewWindow window(text, "demo.asm", {560, 260});
    window.view.Core().PlaceCaret({3, 0});
    // ToggleBookmark takes no position, so the caret has to be placed on the row first.
    window.view.Core().ToggleBookmark();
    SetLineMark(window.document, 7, 1, kBreakpointLane);
    // Again counted from 1: the mark falls on the dec in row 6, column 8.
    window.view.Core().ShowStatement(7, 9, 0);
    window.debugger.statementFlag = true;
    window.view.Core().Buffer().SetSelection({4, 8}, {4, 15});
    SaveScreenshot(window.view, "edit_view");
}

} // namespace
} // namespace editor::testing
