/*
 * Opens real popup menus and checks their item sizes and keyboard choice, then checks the painter
 * helpers that menu drawing can use. The first tests take the Debug and Edit menus from the
 * running frame, and another applies the style to a bare menu without a frame. Each menu must be
 * exposed before its geometry is read or a key is sent to it. The last test paints into a small
 * pixmap and reads back both the painter's state and the pixels.
 */
#include "ide_fixture.h"

#include "ide/menus/drawing_helpers.h"
#include "ide/menus/owner_drawn_menu_style.h"

#include "commands/command_ids.h"
#include "ide_core/menu_items.h"

#include <QSignalSpy>
#include <QTest>

namespace shell::testing {
namespace {

class MenuStyleTest : public IdeTest {};

TEST_F(MenuStyleTest, TheDebugMenuIsDrawnWithTheItemSizesOfItsFont)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    QMenu& debug = *Frame().Menus().Popup("&Debug");
    debug.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&debug));
    const int fontHeight = QFontMetrics(debug.font()).height();
    const QList<QAction*> actions = debug.actions();
    EXPECT_EQ(debug.actionGeometry(actions[0]).height(), MenuItemHeight(fontHeight));
    EXPECT_EQ(debug.actionGeometry(actions[2]).height(), MenuSeparatorHeight(fontHeight));
    // Every item is as wide as the widest text and key with the room around them.
    EXPECT_EQ(debug.actionGeometry(actions[0]).width(), debug.actionGeometry(actions[3]).width());
    EXPECT_GE(debug.actionGeometry(actions[0]).width(),
              QFontMetrics(debug.font()).horizontalAdvance("Show Firware Version") + 42);
    EXPECT_FALSE(Action(ID_BUILD)->icon().isNull());
    EXPECT_TRUE(testsupport::SaveScreenshot(debug, "menu-debug-open"));

    std::vector<int> ran;
    // The recording handler only notes the command, so the key press can be checked by the list:
    // exactly one entry means that B ran the item once.
    Frame().Commands().Add(ID_BUILD, [&ran] { ran.push_back(ID_BUILD); });
    Frame().Registry().UpdateAll();
    QTest::keyClick(&debug, Qt::Key_B);
    EXPECT_EQ(ran, std::vector<int>{ID_BUILD});
    EXPECT_FALSE(debug.isVisible());
}

TEST_F(MenuStyleTest, ALongTextKeepsAGapBeforeItsKey)
{
    Start(ParseCommandLine({Source("demo.asm")}));
    QMenu& edit = *Frame().Menus().Popup("&Edit");
    edit.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const QFontMetrics metrics(edit.font());
    int widestText = 0;
    int widestKey = 0;
    for (const QAction* action : edit.actions()) {
        // The ampersand marks the access key and takes no width, so it is removed from a copy of
        // the text before measuring. The widest text and the widest key may belong to different
        // items.
        widestText = std::max(widestText, metrics.horizontalAdvance(QString(action->text()).remove(u'&')));
        widestKey = std::max(widestKey, metrics.horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText)));
    }
    // With no shortcut in the menu the width check below would say nothing about the key column.
    ASSERT_GT(widestKey, 0);
    EXPECT_GE(edit.actionGeometry(edit.actions()[0]).width(),
              kMenuTextLeft + widestText + kMenuTextAccelGap + widestKey + kMenuAccelRightGap);
    EXPECT_TRUE(testsupport::SaveScreenshot(edit, "menu-edit-open"));
}

TEST(OwnerDrawnMenuTest, ATypedCharacterChoosesByItsSingleAmpersand)
{
    OwnerDrawnMenuStyle style;
    QMenu menu;
    style.Apply(menu);
    // A doubled ampersand is a literal one, so the b after it is no access key; in the second item
    // the single ampersand makes G one.
    QAction* ab = menu.addAction("a&&b");
    QAction* go = menu.addAction("&Go\tF5");
    QSignalSpy abSpy(ab, &QAction::triggered);
    QSignalSpy goSpy(go, &QAction::triggered);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_B);
    EXPECT_EQ(abSpy.count(), 0);
    EXPECT_TRUE(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_G);
    EXPECT_EQ(goSpy.count(), 1);
    EXPECT_FALSE(menu.isVisible());
}

TEST(DrawingHelpersTest, SelectorsPutThePreviousObjectsBack)
{
    QPixmap target(40, 20);
    target.fill(Qt::white);
    QPainter painter(&target);
    // The weight is set explicitly so that asking for not bold changes nothing and asking for bold
    // does, whatever the default font is.
    QFont normal = painter.font();
    normal.setWeight(QFont::Normal);
    painter.setFont(normal);
    {
        FontSelector same(painter, false);
        EXPECT_FALSE(same.Changed());
        FontSelector bold(painter, true);
        EXPECT_TRUE(bold.Changed());
        EXPECT_EQ(painter.font().weight(), QFont::Bold);
        PenSelector pen(painter, Rgb(255, 0, 0));
        EXPECT_EQ(pen.Color(), Rgb(255, 0, 0));
        pen.SetColor(Rgb(0, 0, 255));
        EXPECT_EQ(painter.pen().color(), QColor(0, 0, 255));
        BrushSelector brush(painter, BrushSelector::kNullBrush);
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
    }
    EXPECT_EQ(painter.font().weight(), QFont::Normal);
    EXPECT_EQ(painter.brush().style(), Qt::NoBrush);

    // The clip covers x and y from 5 to 14: the pixel (6, 6) lies inside it and (20, 6) outside.
    painter.setClipRect(QRect(5, 5, 10, 10));
    {
        MemoryDC memory(painter);
        EXPECT_EQ(memory.Rect(), QRect(5, 5, 10, 10));
        // The fill spans the whole pixmap, yet only the clipped part may reach it, and only when
        // the block ends and the buffer is destroyed.
        memory.Painter().fillRect(QRect(0, 0, 40, 20), Qt::red);
        EXPECT_EQ(target.toImage().pixelColor(6, 6), QColor(Qt::white)) << "painted only when it ends";
    }
    painter.end();
    EXPECT_EQ(target.toImage().pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(target.toImage().pixelColor(20, 6), QColor(Qt::white));
}

} // namespace
} // namespace shell::testing
