// The register views: the frame keeps its options, so its Register bar has
// no "Reg %d" tabs; docking bars made with kFourRegisterTabs get a register
// view in each, over the program's debugger, driven here as a user would.
#include "ide_fixture.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_reg_views.h"

#include "bars/tab_view_bar.h"
#include "commands/command_target.h"
#include "dialogs/edit_value.h"
#include "hosts/target_values.h"
#include "reg_view/reg_view.h"
#include "testsupport/screenshots.h"
#include "watch/debug_lists.h"

#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <map>

namespace shell::testing {
namespace {

// I/O registers of given widths; writes change them, and a value differing
// from the first one reads as changed.
class RegisterValues : public debugger::TargetValues {
public:
    // Width is in bits. The value is compared with start to tell whether the register has changed,
    // so a cell begins as changed when the two differ.
    struct Cell {
        std::uint32_t width, value, start;
    };
    std::uint32_t ReadTargetValue(std::uint32_t address, std::string*, std::uint32_t& attribute) override
    {
        // The lookup throws for an address without a cell, so each address put in the register
        // group needs an entry here.
        const Cell& cell = cells.at(address);
        // The state is 1 while the value equals its start and 2 once it differs: R0, made as {4,
        // 5, 4}, reads as changed from the beginning, AB only after a write.
        attribute = debugger::AttributeOf(cell.width, cell.value == cell.start ? 1 : 2);
        return cell.value;
    }
    std::map<std::uint32_t, Cell> cells;
};

// Stands in for the program's debugger: reads go to the cells, and the session flag lets a test
// end the session without a target.
class RegisterDebugger : public IdeDebugger {
public:
    bool SessionActive() override { return session; }
    debugger::TargetValues& Target() override { return values; }
    bool WriteTargetValue(std::uint32_t address, std::uint32_t value) override
    {
        // Only the value is replaced. The start stays, so the next read reports the register as
        // changed.
        values.cells.at(address).value = value;
        return true;
    }
    RegisterValues values;
    bool session = true;
};

// Register addresses carry the I/O space bits. The cells and the group's address list must use the
// same constants.
constexpr std::uint32_t kAb = debugger::kIoSpace | 1, kR0 = debugger::kIoSpace | 2, kPc = debugger::kIoSpace | 3;

class RegViewBarTest : public IdeTest {
protected:
    RegViewBarTest()
    {
        auto made = std::make_unique<RegisterDebugger>();
        // The pointer is taken before ownership moves into Start, so that tests can still reach
        // the cells and the session flag.
        debugger_ = made.get();
        // The widths decide the digits shown: 16 bits give 1234, 4 bits give 5, and 24 bits give
        // 0012AB.
        debugger_->values.cells = {{kAb, {16, 0x1234, 0x1234}}, {kR0, {4, 5, 4}}, {kPc, {24, 0x12AB, 0x12AB}}};
        Start({}, std::move(made));
        // The lists belong to the started program, so the group is filled after Start. Names and
        // addresses are paired by index.
        debugger::RegisterGroup& group = App().Debugger().Lists()->Registers();
        group.names = {"AB", "R0", "PC"};
        group.addresses = {kAb, kR0, kPc};
    }
    // Bars of the given options on a window of their own, with the views the program makes.
    void MakeBars(int options)
    {
        DockingBars::Context context;
        context.frame = &window_;
        context.commands = &commands_;
        context.layoutFolder = programFolder / "TEMP";
        docking_ = std::make_unique<DockingBars>(std::move(context), options);
        views_ = std::make_unique<FrameRegViews>(*docking_, App());
    }
    static QStringList Tabs(const views::CTabViewBar& bar)
    {
        QStringList tabs;
        for (int i = 0; i < bar.Tabs().count(); ++i)
            tabs << bar.Tabs().tabText(i);
        return tabs;
    }
    // Draws the view's core into a display list and collects its texts, so a test compares strings
    // and not pixels.
    static QStringList Shown(views::RegView& view)
    {
        views::DisplayList list;
        view.Core().Draw(list);
        QStringList texts;
        for (const views::DisplayText& text : list.Texts())
            texts << QString::fromStdString(text.text);
        return texts;
    }

    RegisterDebugger* debugger_ = nullptr;
    QMainWindow window_;
    CommandMap commands_;
    // Declared after the window and commands it points to and before the views built on it, since
    // members are destroyed in reverse order.
    std::unique_ptr<DockingBars> docking_;
    std::unique_ptr<FrameRegViews> views_;
};

TEST_F(RegViewBarTest, TheFramesRegisterBarHasNoRegisterViews)
{
    EXPECT_EQ(Tabs(*Frame().Docking()->TabBar(kRegisterBar)), (QStringList{"Reg", "All", "DS"}));
    for (int tab = 0; tab < FrameRegViews::kRegisterTabs; ++tab)
        EXPECT_EQ(Frame().RegViews()->View(tab), nullptr);
}

TEST_F(RegViewBarTest, FourRegisterTabsShowTheGroupAndTakeTypedDigits)
{
    MakeBars(DockingBars::kFrameOptions | kFourRegisterTabs);
    views::CTabViewBar& bar = *docking_->TabBar(kRegisterBar);
    EXPECT_EQ(Tabs(bar), (QStringList{"Reg 1", "Reg 2", "Reg 3", "Reg 4"}));
    window_.resize(900, 500);
    window_.show();
    docking_->ShowDebugBar(kRegisterBar, true);
    bar.SelectTab(0);
    views::RegView& view = *views_->View(0);
    ASSERT_EQ(bar.GetHostedView(), &view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    view.Refresh();
    EXPECT_EQ(view.Core().SectionName(), "REGISTER0");
    EXPECT_TRUE(Shown(*views_->View(1)).isEmpty()) << "group 1 does not exist";
    ASSERT_EQ(Shown(view).mid(0, 3), (QStringList{" AB = 1234", " R0 = 5", " PC = 0012AB"}));

    // The second digit from the right of AB's value: " AB = 1234" ends in column 9.
    const views::TextCellMetrics cell = view.Core().Metrics();
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    // Column 8 of " AB = 1234" holds the 3. The extra pixel lands inside that cell, and half a
    // line height stays on the first line.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(8 * cell.charWidth + 1, cell.lineHeight / 2));
    // Qt offers a key as a shortcut override first; accepting it has the key delivered as an
    // ordinary key press.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&view, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted()) << "a digit is the view's before any accelerator";
    QTest::keyClick(&view, Qt::Key_A);
    // The A replaces the 3, so 0x1234 becomes 0x12A4, and the cursor moves on to column 9.
    EXPECT_EQ(debugger_->values.cells.at(kAb).value, 0x12A4u);
    EXPECT_EQ(view.Core().CursorColumn(), 9);
    EXPECT_TRUE(testsupport::SaveScreenshot(window_, "register-view"));

    // Outside a session digits change nothing.
    debugger_->session = false;
    // The cursor is on the last digit, so within a session this key would have made 0x12A1.
    QTest::keyClick(&view, Qt::Key_1);
    EXPECT_EQ(debugger_->values.cells.at(kAb).value, 0x12A4u);
}

TEST_F(RegViewBarTest, TheContextMenuEditsTheGroupAndHidesTheRegisterBar)
{
    MakeBars(DockingBars::kFrameOptions | kFourRegisterTabs);
    window_.show();
    docking_->ShowDebugBar(kRegisterBar, true);
    views::RegView& view = *views_->View(0);
    const std::unique_ptr<QMenu> menu(view.MakeContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(items, (QStringList{"Edit Aligment", "|", "Docking View", "Hide"}));

    std::vector<EditValueRequest> asked;
    // An empty optional is the answer of a cancelled dialog, and the request is kept for the
    // checks below.
    const EditValueRunner previous = SetEditValueRunner([&](const EditValueRequest& request) {
        asked.push_back(request);
        return std::optional<std::string>();
    });
    debugger::RegisterGroup& group = App().Debugger().Lists()->Registers();
    // The group's text separates names with the character 1, which the dialog shows as line
    // breaks. The escape ends before R because R is no hex digit.
    group.text = "AB\x01R0";
    menu->actions()[0]->trigger();
    // The runner captures a local by reference, so the previous one is put back before the test
    // ends.
    SetEditValueRunner(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Register");
    EXPECT_EQ(asked[0].value, "AB\r\nR0");
    EXPECT_EQ(group.text, "AB\x01R0") << "cancelled";

    // The separator counts as an action, which makes Hide index 3.
    menu->actions()[3]->trigger();
    EXPECT_FALSE(docking_->IsDebugBarVisible(kRegisterBar));
}

} // namespace
} // namespace shell::testing
