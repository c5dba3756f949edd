// The editor's tip over a name of the built program, and the watch list
// that Search Symbol fills.
#include "ide_fixture.h"

#include "ide/frame/title_tip.h"
#include "ide/source_windows/asm_view.h"

#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "watch/debug_lists.h"

#include <QTest>

namespace shell::testing {
namespace {

class SymbolTipTest : public IdeTest {
protected:
    AsmView& StartWithDemo()
    {
        // The demo with the voice it plays, as they lie in the samples.
        const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
        sourceFolder.Write("lu/HELLO.WAV", ReadText(samples / "lu" / "HELLO.WAV"));
        Start(ParseCommandLine({Source("demo/demo.asm", ReadText(samples / "demo" / "demo.asm"))}));
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        return dynamic_cast<AsmView&>(Active()->View());
    }
    // The tip shown after the pointer came to rest on the cell, or "" for none.
    QString TipAt(AsmView& view, editor::CellPosition cell)
    {
        // From elsewhere first: a move to where the pointer stands is no move.
        QTest::mouseMove(view.viewport(), view.PointOf({cell.line, cell.column + 1}));
        QTest::mouseMove(view.viewport(), view.PointOf(cell));
        CTitleTip* tip = App().TitleTip();
        return tip && tip->IsVisible() ? tip->Text() : QString();
    }
};

TEST_F(SymbolTipTest, NamesOfTheBuiltProgramShowTheirSymbol)
{
    AsmView& view = StartWithDemo();
    EXPECT_EQ(TipAt(view, {8, 2}), "") << "no tip before the first build";

    QTest::keyClick(&Frame(), Qt::Key_F7);
    ASSERT_TRUE(RunUntil([&] { return App().Build()->flags.buildRan && Action(ID_BUILD)->isEnabled(); }));
    ASSERT_TRUE(App().Build()->flags.buildOk);
    Frame().activateWindow();
    EXPECT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));

    // The build makes the constant a data symbol: CAJE reads it in a constant field.
    EXPECT_EQ(TipAt(view, {8, 2}), "RAM COUNT_END (000A) => 0");
    EXPECT_EQ(TipAt(view, {17, 17}), "LABEL : Delay => 000014"); // CALL1 Delay
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "symbol-tip"));
}

} // namespace
} // namespace shell::testing
