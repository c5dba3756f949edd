// The window of a watch view: its menu, its keys with the edit box and the
// clipboard, drops of names, and the splitter dragged with the mouse.
#include "auto_view_fixture.h"

#include "auto_view/auto_view_window.h"
#include "inplace_edit.h"
#include "testsupport/menu_texts.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>

namespace views {
namespace {

// Runs the watch view inside its window, docked in a small frame, and sends it Qt key, mouse and
// drag events. Show has to come first in a test, because the helpers work on the window it
// creates. From there events go through the window to the model, and the tests read the outcome
// from the model, the watch list, the clipboard or the indexes that the hide callback collects.
class AutoViewWindowTest : public testing::NameValueFixture {
protected:
    AutoViewWindow& Show(int kind = 4)
    {
        auto model = std::make_unique<WatchVarView>(TextCellMetrics{8, 16}, *this);
        // The kind is set before the model moves into the window, as the local pointer is empty
        // afterwards.
        model->SetKind(kind);
        window = new AutoViewWindow(std::move(model));
        window->SetHideBar([this](int index) { hidden.push_back(index); });
        dock.setWidget(window);
        frame.addDockWidget(Qt::BottomDockWidgetArea, &dock);
        frame.resize(360, 260);
        frame.show();
        frame.activateWindow();
        // A widget gets the keyboard focus only in an active window, so the wait has to come
        // before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        window->setFocus();
        return *window;
    }
    CInPlaceEdit* Box()
    {
        CInPlaceEdit* box = nullptr;
        // Polling lets pending events run until the box exists. If none appears, the expectation
        // fails and null is returned, which Type checks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (box = window->viewport()->findChild<CInPlaceEdit*>()) != nullptr; }));
        return box;
    }
    // Types into the open box and ends it with Enter; the box goes.
    void Type(const QString& text)
    {
        // A QPointer becomes null when its widget is deleted, so the wait below can see the box go
        // without touching a dead object.
        const QPointer<CInPlaceEdit> box(Box());
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_FALSE(box.isNull());
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
    }
    std::string MenuTexts()
    {
        // Each call builds a new menu, so its check marks show the state at that moment.
        const std::unique_ptr<QMenu> menu(window->MakeContextMenu());
        return testsupport::MenuTexts(*menu);
    }
    void Choose(const QString& text)
    {
        const std::unique_ptr<QMenu> menu(window->MakeContextMenu());
        // The text must match an entry exactly; one that the menu lacks triggers nothing.
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    }
    // Drags `text` onto the viewport at y; whether it was taken.
    bool DropAt(const QString& text, int y)
    {
        QMimeData data;
        data.setText(text);
        const QPoint at(10, y);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->viewport(), &move);
        // The drop is sent only after an accepted move, as in a real drag.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->viewport(), &drop);
        return drop.isAccepted();
    }

    // The order of these members matters. The dock takes a reference to the registry, so the
    // registry comes first. Members are destroyed in reverse, so the dock goes before the frame,
    // which has become its Qt parent and would otherwise delete it as a child.
    QMainWindow frame;
    CBarRegistry registry;
    CSizingControlBar dock{QStringLiteral("Watch"), nullptr, 383, registry};
    AutoViewWindow* window = nullptr;
    std::vector<int> hidden;
};

TEST_F(AutoViewWindowTest, TheMenuOffersTheViewFormatsDockingAndHide)
{
    Show();
    // A star marks a checked entry, and the empty text between two bars is a separator.
    EXPECT_EQ(MenuTexts(), "Hex. Display*|Dec. Display|ASCLL Display||Docking View*|Hide");
    Choose("ASCLL Display");
    EXPECT_EQ(window->Model().ViewFormat(), kCharFormat);
    EXPECT_EQ(MenuTexts(), "Hex. Display|Dec. Display|ASCLL Display*||Docking View*|Hide");
    Choose("Hide");
    // 3 is the bar index of kind 4.
    EXPECT_EQ(hidden, std::vector<int>{3});
    Choose("Docking View");
    EXPECT_TRUE(dock.isFloating());

    // The dock still floats from the step above, so Docking View has no star this time.
    Show(8);
    EXPECT_EQ(MenuTexts(), "Reset to default|Docking View|Hide") << "items keep their own formats";
}

TEST_F(AutoViewWindowTest, KeysTypeDeleteCopyCutAndPasteNames)
{
    AutoViewWindow& view = Show();
    QTest::keyClick(&view, Qt::Key_Return);
    Type("ONE");
    // End moves to the entry row first; Return on ONE would open that name for renaming.
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Return);
    Type("A");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ONE", "A"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.hasFocus(); })) << "the box gives the focus back";

    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "ONE");
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "A");
    EXPECT_EQ(Names(), std::vector<std::string>{"ONE"});

    // Only the first line of the clipboard goes in: s lands before the cursor's row, and ARR is
    // dropped.
    QApplication::clipboard()->setText("s\r\nARR");
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s", "ONE"}));
    // Delete takes s away, which shows that the cursor stands on the pasted row.
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(Names(), std::vector<std::string>{"ONE"});

    QTest::keyClick(&view, Qt::Key_Insert);
    Type("ARR");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ARR", "ONE"}));
    EXPECT_TRUE(testsupport::SaveScreenshot(frame, "watch_view"));
}

TEST_F(AutoViewWindowTest, ANameDroppedOnTheEntryRowGoesIn)
{
    AutoViewWindow& view = Show();
    EXPECT_FALSE(DropAt("ONE", 4)) << "not on the header";
    // In an empty list the entry row comes right below the header, so one row height plus 4 pixels
    // hits it. Again only the first of the two lines is taken.
    EXPECT_TRUE(DropAt("ONE\nTWO", view.Model().RowHeight() + 4));
    EXPECT_EQ(Names(), std::vector<std::string>{"ONE"});
    EXPECT_EQ(lists.Watch(0).dirty, debugger::kWatchChangedByWindow);
}

TEST_F(AutoViewWindowTest, AClickOnTheBoxOpensAnArrayIntoItsElements)
{
    AutoViewWindow& view = Show();
    view.Model().AppendName("ARR");
    view.Model().AppendName("s");
    // The names went straight into the model, so the window has to be told to load them.
    view.Reload();
    QTest::keyClick(&view, Qt::Key_Home);
    // One and a half row heights is the middle of the first row below the header; with a height of
    // 17 that is 25, between 17 and 33.
    const int middle = view.Model().RowHeight() * 3 / 2;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {10, middle});
    // ARR, its four elements and s make six lines, so row 4 is the last element.
    ASSERT_EQ(view.Model().LineCount(), 6);
    EXPECT_EQ(view.Model().Row(4)->level, 1);
    EXPECT_TRUE(testsupport::SaveScreenshot(frame, "watch_view_tree"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {10, middle});
    EXPECT_EQ(view.Model().LineCount(), 2);
}

TEST_F(AutoViewWindowTest, TheSplitterFollowsTheMouseInTheHeader)
{
    AutoViewWindow& view = Show();
    // The splitter is one pixel right of the name column, hence the + 1 here and the 39 at the
    // end: from a width of 118, pressing at 119 and releasing at 159 gives 158.
    const int splitter = view.Model().NameWidth() + 1;
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, {splitter, 5});
    QTest::mouseMove(view.viewport(), {splitter + 40, 5});
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, {splitter + 40, 5});
    EXPECT_EQ(view.Model().NameWidth(), splitter + 39);
}

} // namespace
} // namespace views
