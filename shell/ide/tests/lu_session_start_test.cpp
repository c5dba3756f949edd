// The start of a Lu script's debug session through the keys a person uses:
// a script run before its first build is translated first, and the target
// that Project Setting chooses is the session's at every start, whatever
// stood before.
#include "lu_view_fixture.h"

#include "ide/frame/ide_notify_channel.h"

#include "pelcon_sim_session.h"
#include "platform/recording_presenter.h"

namespace shell::testing {
namespace {

// Records each message where the program's own box shows it, on the GUI
// thread through the frame's channel, noting there whether the Run window
// stands behind it.
class RunWindowAtMessage : public platform::RecordingPresenter {
public:
    explicit RunWindowAtMessage(std::function<bool()> runWindowVisible) : runWindowVisible_(std::move(runWindowVisible))
    {
    }
    platform::MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override
    {
        FrameNotifyChannel().Call([this] {
            runWindowShown.push_back(runWindowVisible_());
            return 0;
        });
        return RecordingPresenter::Show(text, caption, style);
    }
    // Read on the GUI thread.
    std::vector<bool> runWindowShown;

private:
    std::function<bool()> runWindowVisible_;
};

class LuSessionStartTest : public LuViewTest {
protected:
    LuSessionStartTest()
    {
        fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini",
                      SharedProgramFolder() / "LuDebugging.ini");
    }

    // The source window has the keyboard again.
    void FocusView(QWidget& view)
    {
        for (QMdiSubWindow* window : Frame().Client().subWindowList())
            if (window->isAncestorOf(&view))
                Frame().Client().setActiveSubWindow(window);
        Frame().activateWindow();
        ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
        view.setFocus();
        ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    }
    // A key to the source window, as the person at it presses it.
    void Press(QWidget& view, QKeyCombination key)
    {
        FocusView(view);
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
    void PressToStop(QWidget& view, QKeyCombination key)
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
    // The sample scripts with their audio files, in the source folder. Their
    // builds warn, BEEP.WAV ending loud: the build window waits for Ok.
    std::string WarningSampleCopy()
    {
        const std::string path = SampleCopy("sample.lu");
        EndBeepLoud(sourceFolder.Path());
        return path;
    }
    std::string Tm380Copy()
    {
        for (const char* file : {"HELLO.WAV", "BEEP.WAV", "WORDS.EIO"})
            fs::copy_file(kSamples / file, sourceFolder / file);
        EndBeepLoud(sourceFolder.Path());
        return Source("tm380.lu", ReadText(kSamples / "tm380.lu"));
    }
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
    const std::string path = WarningSampleCopy();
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

// After an ICE session that a breakpoint in the script saw, "Use Software
// Emulator" chosen: F5 starts the session on the emulator, and everything
// shows the emulator: the status pane, the Register bar's PC and the
// script's mark, and F11 moves both. With the generated .ASM open in a
// window, which a build's translation rewrites, the steps of an unchanged
// script build nothing and ask nothing.
TEST_F(LuSessionStartTest, TheEmulatorChosenAfterAnIceSessionIsTheNextSessionsTarget)
{
    const std::string path = WarningSampleCopy();
    LumoView& view = StartWith(path, true);
    ChooseTarget(view, false);
    Press(view, Qt::Key_F7);
    EnterOnTheBuildWindow();
    ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    const std::uint32_t init = InitAddress();
    // The .ASM open in a window when F7 writes it again.
    ASSERT_NE(App().OpenDocumentFile((sourceFolder / "sample.ASM").string()), nullptr);
    Press(view, Qt::Key_F7);
    EnterOnTheBuildWindow();
    const auto imageTime = [this] { return fs::last_write_time(sourceFolder / "sample.BIN"); };

    // F9 on LAMP_OFF of INIT; F5 builds and starts the ICE session at INIT.
    view.Apply([](CMEditView& core) { core.PlaceCaret({38, 30}); });
    Press(view, Qt::Key_F9);
    ASSERT_TRUE(App().Breakpoints().Manager().Rows().Row(0).Used());
    PressToStop(view, Qt::Key_F5);
    EnterOnTheBuildWindow();
    ASSERT_EQ(TargetPane(), "ICE");
    ASSERT_EQ(App().Debugger().ProgramCounter(), init);
    const fs::file_time_type iceImage = imageTime();
    PressToStop(view, Qt::Key_F11);
    PressToStop(view, Qt::Key_F11);
    ASSERT_NE(App().Debugger().ProgramCounter(), init);
    EXPECT_EQ(imageTime(), iceImage) << "an unchanged script built again at a step";
    Press(view, Qt::ShiftModifier | Qt::Key_F5);
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && !App().Debugger().Busy(); }));

    ChooseTarget(view, true);
    PressToStop(view, Qt::Key_F5);
    EnterOnTheBuildWindow();
    EXPECT_TRUE(App().Debugger().LuEmulatorMode());
    EXPECT_TRUE(RunUntil([&] { return TargetPane() == "Simu"; })) << TargetPane().toStdString();
    EXPECT_EQ(App().Debugger().ProgramCounter(), init);
    ExpectMarkAtStop(view, {39, 6});
    EXPECT_TRUE(RunUntil([&] { return RegisterPc() == Hex6(init); })) << RegisterPc();
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-emulator-after-ice"));

    // F11 steps the emulator into INIT's first command, which no script line
    // makes: the PC and the pane follow, and nothing is built again.
    const fs::file_time_type emulatorImage = imageTime();
    PressToStop(view, Qt::Key_F11);
    EXPECT_EQ(App().Debugger().ProgramCounter(), init + 1);
    EXPECT_TRUE(RunUntil([&] { return RegisterPc() == Hex6(init + 1); })) << RegisterPc();
    EXPECT_EQ(ScriptPositionOfPc(), std::nullopt);
    EXPECT_TRUE(RunUntil([&] { return view.Core().StatementMark() == std::nullopt; }));
    EXPECT_EQ(TargetPane(), "Simu");
    EXPECT_EQ(imageTime(), emulatorImage) << "an unchanged script built again at a step";
    EXPECT_EQ(OutOfDateQuestions(), std::vector<std::string>{});
}

// The demo in front and the sample script opened beside it (File > Open
// ..\lu\sample.lu); a session on the demo, ended; then F7 makes the script
// the build target and F5 starts its session: it stands at the script's
// INIT with the script in front and marked, the Lu bars shown and their
// buttons enabled, as without the session before (it used to stand at word
// 0 of the generated .ASM, for the flags the demo's session had cleared).
TEST_F(LuSessionStartTest, AScriptsSessionAfterASessionOnAnotherProgramStandsAtInit)
{
    const std::string demo = DemoCopy();
    for (const char* file : {"sample.lu", "BEEP.WAV"})
        fs::copy_file(kSamples / file, sourceFolder / "lu" / file);
    EndBeepLoud(sourceFolder / "lu");
    Start(ParseCommandLine({demo}));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    OpenFile((sourceFolder / "lu" / "sample.lu").string());
    auto* script = dynamic_cast<LumoView*>(&Active()->View());
    ASSERT_NE(script, nullptr);
    Press(*script, Qt::ControlModifier | Qt::Key_Tab);
    QWidget& demoView = *Active()->View().Widget();
    ASSERT_EQ(Active()->Document().PathName(), demo);

    PressToStop(demoView, Qt::ControlModifier | Qt::Key_F5);
    ASSERT_EQ(App().Debugger().ProgramCounter(), 0u);
    Press(demoView, Qt::ShiftModifier | Qt::Key_F5);
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && !App().Debugger().Busy(); }));

    Press(demoView, Qt::ControlModifier | Qt::Key_Tab);
    ASSERT_EQ(&Active()->View(), script);
    Press(*script, Qt::Key_F7);
    EnterOnTheBuildWindow();
    ASSERT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    PressToStop(*script, Qt::Key_F5);
    EXPECT_EQ(TargetPane(), "ICE");
    EXPECT_EQ(App().Debugger().ProgramCounter(), InitAddress());
    ExpectMarkAtStop(*script, {39, 6});
    DockingBars& docking = *Frame().Docking();
    Frame().Registry().UpdateAll();
    for (const auto& [luBar, button] : {std::pair{kLuMemoryBar, ID_VIEW_LU_MEMORY},
                                        std::pair{kLuVariableBar, ID_VIEW_LU_VARIABLE},
                                        std::pair{kLuKeyDisplayBar, ID_VIEW_LU_KEY_DISPLAY}}) {
        const auto bar = luBar; // clang 14 lambdas capture no structured binding
        EXPECT_TRUE(RunUntil([&] { return docking.IsDebugBarVisible(bar); })) << bar;
        EXPECT_TRUE(Action(button)->isEnabled()) << button;
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "lu-session-after-another-program"));
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// The ICE stand-in runs only the TQ40K sample chip. F5 on the TM380 sample
// builds it, then the session start ends at once with the stand-in's word on
// the chip: no download, no session, no debug layout (it used to download the
// program and run it as TQ40K code towards @@_INIT, which it never reached).
TEST_F(LuSessionStartTest, AChipTheIceStandInDoesNotRunEndsTheStartAtOnce)
{
    const std::string path = Tm380Copy();
    LumoView& view = StartWith(path, true);
    const FrameCodes codes(Frame());

    Press(view, Qt::Key_F5);
    ASSERT_TRUE(RunUntil([&] { return App().Debugger().Busy() || !messages->Texts().empty(); }))
        << BuildPane().toStdString();
    EXPECT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !App().Debugger().Busy() && !messages->Texts().empty(); }, 5000))
        << ::testing::PrintToString(messages->Texts());
    ASSERT_EQ(messages->Texts(), std::vector<std::string>{"The ICE stand-in runs only the TQ40K sample chip: a "
                                                          "program built for TM380 is not debugged on it."});
    EXPECT_EQ(messages->Messages()[0].style & platform::kMsgIconMask, platform::kMsgIconInformation);
    EXPECT_FALSE(App().Debugger().SessionActive());
    EXPECT_EQ(std::ranges::count(codes.Codes(), IDN_ENTER_DEBUG), 0);
    App().OnIdle();
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kRunState), "");
    EXPECT_EQ(TargetPane(), "");
    EXPECT_FALSE(Action(ID_STOP_DEBUGGING)->isEnabled());
    // The build window still waits for its Ok.
    CBuildProgressDlg& progress = *App().BuildProgress();
    ASSERT_TRUE(progress.isVisible());
    QTest::mouseClick(&progress.FirstButton(), Qt::LeftButton);
    EXPECT_FALSE(progress.isVisible());
}

// The same refusal reads alone: the Run window of the start ("Download .."
// with "Stop Run") has gone by the time the message shows, not at its Ok.
TEST_F(LuSessionStartTest, TheRunWindowOfARefusedStartGoesBeforeTheRefusalShows)
{
    const std::string path = Tm380Copy();
    LumoView& view = StartWith(path, true);
    QDialog* runWindow = dynamic_cast<EngineDebugger&>(App().Debugger()).RunStatusWindow();
    ASSERT_NE(runWindow, nullptr);
    auto presenter = std::make_shared<RunWindowAtMessage>([runWindow] { return runWindow->isVisible(); });
    const ScopedPresenter atMessage(presenter);

    Press(view, Qt::Key_F5);
    ASSERT_TRUE(RunUntil([&] { return !App().Debugger().Busy() && !presenter->Texts().empty(); }))
        << BuildPane().toStdString();
    ASSERT_EQ(presenter->Texts(), std::vector<std::string>{"The ICE stand-in runs only the TQ40K sample chip: a "
                                                           "program built for TM380 is not debugged on it."});
    EXPECT_EQ(presenter->runWindowShown, std::vector<bool>{false});
    EXPECT_FALSE(runWindow->isVisible());
}

} // namespace
} // namespace shell::testing
