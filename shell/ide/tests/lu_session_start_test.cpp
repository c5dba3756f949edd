// The start of a Lu script's debug session through the keys a person uses:
// a script run before its first build is translated first, and the target
// that Project Setting chooses is the session's at every start, whatever
// stood before.
#include "lu_view_fixture.h"

#include "pelcon_sim_session.h"

namespace shell::testing {
namespace {

class LuSessionStartTest : public LuViewTest {
protected:
    LuSessionStartTest()
    {
        fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini",
                      SharedProgramFolder() / "LuDebugging.ini");
    }

    // The script's window has the keyboard again.
    void FocusScript(LumoView& view)
    {
        for (QMdiSubWindow* window : Frame().Client().subWindowList())
            if (window->isAncestorOf(&view))
                Frame().Client().setActiveSubWindow(window);
        Frame().activateWindow();
        ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
        view.setFocus();
        ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    }
    // A key to the script's window, as the person at it presses it.
    void Press(LumoView& view, QKeyCombination key)
    {
        FocusScript(view);
        Frame().Registry().UpdateAll();
        QTest::keyClick(&view, key.key(), key.keyboardModifiers());
    }
    // The build window waits for Ok with the keyboard: Enter closes it.
    void EnterOnTheBuildWindow()
    {
        CBuildProgressDlg& progress = *App().BuildProgress();
        ASSERT_TRUE(RunUntil([&] {
            return progress.isVisible() && QApplication::activeWindow() == &progress &&
                   QApplication::focusWidget() == &progress.FirstButton();
        }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(progress.isVisible());
    }
    // Alt+F7, "Use Software Emulator" as `emulator` asks, Ok.
    void ChooseTarget(LumoView& view, bool emulator)
    {
        WhenDialogShows<QDialog>([emulator](QDialog& shown) {
            auto& dialog = dynamic_cast<CProjectSettingDlg&>(shown);
            QCheckBox& box = dialog.UseEmulatorBox();
            if (box.isChecked() != emulator)
                QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        Press(view, Qt::AltModifier | Qt::Key_F7);
        ASSERT_TRUE(RunUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    // The key, then the stop it ends in.
    void PressToStop(LumoView& view, QKeyCombination key)
    {
        Press(view, key);
        EXPECT_TRUE(RunUntil([&] { return App().Debugger().Busy() || Stopped(); }));
        EXPECT_TRUE(RunUntil([&] { return Stopped(); })) << ::testing::PrintToString(messages->Texts());
    }
    std::uint32_t InitAddress()
    {
        const assembler::SymbolRecord* init =
            assembler::FindSymbolOfKind(App().Assembler()->State(), "@@_INIT", 64);
        return init ? init->value : ~0u;
    }
    static std::string Hex6(std::uint32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, " 0x%06X", static_cast<unsigned>(value));
        return text;
    }
    QString TargetPane() { return Frame().Panes().Text(StatusPanes::kTargetMode); }
    std::vector<std::string> OutOfDateQuestions()
    {
        std::vector<std::string> asked;
        for (const std::string& text : messages->Texts())
            if (text == kOutOfDateQuestion)
                asked.push_back(text);
        return asked;
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

// A script never built, in a fresh copy of the samples: the first F5 or
// Ctrl+F5 translates it, as F7 does, then assembles it, and the session on
// the ICE stands at the script's first statement with its mark.
class UnbuiltScriptTest : public LuSessionStartTest, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(UnbuiltScriptTest, TheFirstRunTranslatesTheScriptFirst)
{
    const std::string path = SampleCopy("sample.lu");
    const std::string before = ReadText(path);
    LumoView& view = StartWith(path, true);
    ASSERT_FALSE(fs::exists(sourceFolder / "sample.ASM"));

    PressToStop(view, GetParam());
    EXPECT_TRUE(fs::exists(sourceFolder / "sample.ASM"));
    EXPECT_TRUE(fs::exists(sourceFolder / "sample.BIN"));
    EXPECT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    EXPECT_EQ(TargetPane(), "ICE");
    EXPECT_EQ(App().Debugger().ProgramCounter(), InitAddress());
    ExpectMarkAtStop(view, {39, 6});
    EnterOnTheBuildWindow();
    EXPECT_EQ(ReadText(path), before);
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

INSTANTIATE_TEST_SUITE_P(GoAndReset, UnbuiltScriptTest,
                         ::testing::Values(QKeyCombination(Qt::Key_F5), Qt::ControlModifier | Qt::Key_F5),
                         [](const ::testing::TestParamInfo<QKeyCombination>& info) {
                             return info.param.keyboardModifiers() ? std::string("CtrlF5") : std::string("F5");
                         });

} // namespace
} // namespace shell::testing
