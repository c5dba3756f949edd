/*
 * Drives a tabbed dock bar and a single-view bar inside a real main window. Tabs are addressed in
 * two ways: RecordView counts every added tab, hidden or not, while GetTabView, CurrentTab and
 * SelectTab use positions among the visible tabs. Hiding a tab therefore shifts positions but not
 * records, and several tests compare the two. The layout tests store into one archive and load
 * from a second one built on its bytes.
 */
#include "bars/tab_view_bar.h"
#include "bars/view_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace views {
namespace {

struct TabBarFixture : ::testing::Test {
    TabBarFixture()
    {
        bar = new CTabViewBar(QStringLiteral("Memory"), &frame, 386, 2, registry);
        frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
        for (const char* name : {"Memory 1", "Memory 2", "ROM Code"})
            bar->AddTab(QString::fromLatin1(name), new QLabel(QString::fromLatin1(name)));
        // Set after the tabs are added, so `changes` holds only what a test does itself.
        bar->SetTabChangedCallback([this](int position) { changes.push_back(position); });
        frame.show();
    }
    QMainWindow frame;
    CBarRegistry registry;
    CTabViewBar* bar;
    std::vector<int> changes;
};

TEST_F(TabBarFixture, TheBarIsNamedByItsIdAndRegistered)
{
    EXPECT_EQ(bar->objectName(), QStringLiteral("bar_386"));
    ASSERT_EQ(registry.Bars().size(), 1u);
    EXPECT_EQ(registry.Bars()[0]->ControlId(), 386);
    EXPECT_EQ(bar->CallList(), nullptr);
    EXPECT_EQ(bar->Tabs().shape(), QTabBar::RoundedSouth);
}

TEST_F(TabBarFixture, SelectingByClickAndAgainTheSameTab)
{
    // A real click at the centre of the third tab goes through QTabBar's own mouse handling
    // instead of SelectTab.
    QTest::mouseClick(&bar->Tabs(), Qt::LeftButton, {}, bar->Tabs().tabRect(2).center());
    EXPECT_EQ(bar->CurrentTab(), 2);
    EXPECT_EQ(bar->GetHostedView(), bar->RecordView(2));
    // Selecting the current tab again, or a position outside 0 to 2, reports no change, so
    // `changes` keeps the single 2 from the click.
    bar->SelectTab(2);
    bar->SelectTab(-1);
    bar->SelectTab(7);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(bar->GetTabView(-1), nullptr);
    EXPECT_EQ(bar->GetTabView(3), nullptr);
}

TEST_F(TabBarFixture, HidingAndShowingTabsKeepsTheCurrentView)
{
    bar->SelectTab(2);
    bar->HideTab(1, 1);
    // Record 2 moves from position 2 to position 1 when record 1 is hidden; the hosted view stays
    // the same widget.
    EXPECT_EQ(bar->CurrentTab(), 1);
    EXPECT_EQ(bar->GetHostedView(), bar->RecordView(2));
    EXPECT_EQ(bar->Tabs().count(), 2);
    EXPECT_EQ(bar->GetTabView(1), bar->RecordView(2));

    bar->SelectTab(0);
    bar->HideTab(0, 0);
    bar->ShowTab(0, 0);
    // Hiding record 0 leaves record 2 alone at position 0 and makes it current. Showing record 0
    // in front of it pushes it to position 1, and the selection follows the view rather than the
    // number.
    EXPECT_EQ(bar->CurrentTab(), 1);
    EXPECT_EQ(bar->Tabs().tabText(0), QStringLiteral("Memory 1"));
}

TEST_F(TabBarFixture, APlaceholderIsReplacedInPlace)
{
    bar->SelectTab(1);
    // A QPointer turns null when its widget is destroyed, which proves that the replaced view is
    // deleted and not just hidden.
    QPointer<QWidget> placeholder = bar->RecordView(1);
    auto* real = new QLabel(QStringLiteral("real"));
    bool hooked = false;
    bar->ReplaceView(1, real, [&](QWidget& view, LayoutArchive&) {
        hooked = &view == real;
        return true;
    });
    EXPECT_TRUE(placeholder.isNull());
    EXPECT_EQ(bar->GetHostedView(), real);
    EXPECT_EQ(bar->Tabs().tabText(1), QStringLiteral("Memory 2"));
    LayoutArchive archive;
    EXPECT_TRUE(bar->SerializeLayout(archive));
    EXPECT_TRUE(hooked);
}

TEST_F(TabBarFixture, TheLayoutDataRestoresTheTabAndRefusesAPositionPastTheTabs)
{
    bar->SelectTab(2);
    LayoutArchive stored;
    ASSERT_TRUE(bar->SerializeLayout(stored));
    // Moves away from the stored tab, so the load has to change something to pass.
    bar->SelectTab(0);
    LayoutArchive loading(stored.Bytes());
    EXPECT_TRUE(bar->SerializeLayout(loading));
    EXPECT_EQ(bar->CurrentTab(), 2);

    LayoutArchive beyond;
    // Position 3 is one past the last of the three tabs. The load fails and the current tab stays
    // at 2.
    beyond.Write(3);
    LayoutArchive loadBeyond(beyond.Bytes());
    EXPECT_FALSE(bar->SerializeLayout(loadBeyond));
    EXPECT_EQ(bar->CurrentTab(), 2);
}

TEST(ViewBarTest, TheCallListAndTheSingleViewBar)
{
    QMainWindow frame;
    CBarRegistry registry;
    auto* variable = new CTabViewBar(QStringLiteral("Variable"), &frame, 384, 3, registry);
    ASSERT_NE(variable->CallList(), nullptr);
    auto* dis = new CViewBar(QStringLiteral("Disassembly"), &frame, 388, new QLabel, {}, registry);
    frame.addDockWidget(Qt::TopDockWidgetArea, dis);
    frame.show();
    // Docking is asked about the hosted view, not the bar. The frame lies in no bar, so it answers
    // false further down.
    EXPECT_TRUE(IsBarDocked(dis->GetHostedView()));
    ToggleBarDocking(dis->GetHostedView());
    EXPECT_TRUE(dis->isFloating());
    EXPECT_FALSE(IsBarDocked(dis->GetHostedView()));
    EXPECT_FALSE(IsBarDocked(&frame));
    auto* real = new QLabel(QStringLiteral("dis"));
    dis->ReplaceView(real);
    EXPECT_EQ(dis->GetHostedView(), real);
    EXPECT_EQ(registry.Bars().size(), 2u);
}

} // namespace
} // namespace views
