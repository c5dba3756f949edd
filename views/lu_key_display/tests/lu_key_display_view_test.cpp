/*
 * Shows the real widget over a loaded file and checks its pixels, its scroll size and a printed
 * PDF. The fixture loads before it shows the view, so the first paint already has tables to draw.
 */
#include "lu_key_display/lu_key_display_view.h"

#include "key_display_folder.h"
#include "testsupport/screenshots.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

namespace views {
namespace {

// The view over a loaded .DBG of one input state with two matrix and two
// direct keys, in a window of its own.
class LuKeyDisplayViewTest : public ::testing::Test {
protected:
    LuKeyDisplayViewTest()
    {
        folder_.Load(info_, "2,2", "IDLE, PLAY, STOP, VOL_UP, VOL_DOWN\r\n");
        view_.resize(560, 360);
        view_.show();
        // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }

    KeyDisplayFolder folder_;
    debugger::LuDebugInfo info_;
    // Both state cells read 0, which selects the only state, IDLE.
    LuKeyDisplayView view_{info_, [](std::uint32_t) { return 0u; }};
};

TEST_F(LuKeyDisplayViewTest, PaintsTheKeysInBlueAndTakesTheTablesScrollSize)
{
    // Grabbing paints the viewport, which also sets the total size checked below.
    const QImage image = view_.viewport()->grab().toImage();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 0);
    // Direct rows 5, matrix rows 6 and columns 5, cells (10 + 1) × 9 wide.
    EXPECT_EQ(view_.TotalSize(), QSize(5 * 99, 12 * 16));
    EXPECT_TRUE(testsupport::SaveScreenshot(view_, "lu_key_display"));

    view_.resize(200, 100);
    // Lets pending resize and layout events arrive before the range is read.
    QApplication::processEvents();
    EXPECT_EQ(view_.verticalScrollBar()->maximum(), 12 * 16 - view_.viewport()->height());
}

TEST_F(LuKeyDisplayViewTest, PrintsOnePage)
{
    const QString pdf = QString::fromStdString((folder_ / "keys.pdf").string());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The painter inside PrintTo ends with that call, so the file is complete when it is opened.
    view_.PrintTo(printer);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character after "Page" keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>"), 1);
    EXPECT_EQ(bytes.count("/Type /Pages"), 1);
}

} // namespace
} // namespace views
