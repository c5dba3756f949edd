// The Lu source window's tests: a copy of the sample script, the program
// started on it (with a debugger that records what the Lu view asks of it, or
// the program's own), the Lu build by F7, and what they read of the bars,
// the script's mark and the stops.
#pragma once

#include "testsupport/test_folders.h"
#include "frame_codes.h"
#include "ide_fixture.h"
#include "name_value_probe.h"
#include "shared_program_folder.h"
#include "worker_hold.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_lu_key_display.h"
#include "ide/bars/frame_lu_views.h"
#include "ide/breakpoints/program_breakpoints.h"
#include "ide/build_ui/build_progress_dialog.h"
#include "ide/debugging/engine_debugger.h"
#include "ide/frame/status_panes.h"
#include "ide/output/output_pane_view.h"
#include "ide/output/output_panes.h"
#include "ide/source_windows/lumo_view.h"
#include "ide/source_windows/source_views.h"

#include "project_setting_dialog.h"

#include "app/assembler_session.h"
#include "assembler/code_image.h"
#include "assembler/symbol_lookup.h"
#include "auto_view/auto_view_window.h"
#include "bars/tab_view_bar.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"
#include "editor/cmedit_view.h"
#include "editor/debugger_services.h"
#include "editor/edit_line.h"
#include "editor/hex_edit.h"
#include "ice_target/ice_target_layers.h"
#include "lu_key_display/lu_key_display_view.h"
#include "pelcon_sim_session.h"
#include "target_access/code_patches.h"
#include "testsupport/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

namespace shell::testing {

using editor::CellPosition;
using editor::CMEditView;

const fs::path kSamples = fs::path(testsupport::kSourceDir) / "samples" / "lu";

// Records what the Lu view asks of the debugger: the session of Reset, and
// Run and PC to Cursor through the source windows' services.
class LuDebugger : public IdeDebugger {
public:
    void StartDebugSession() override { calls.push_back("session"); }
    std::vector<std::string>& calls;
    explicit LuDebugger(std::vector<std::string>& record) : calls(record) {}
};

class LuCursorServices : public editor::DebuggerServices {
public:
    void RunToCursor(std::string_view file, int line) override { Record("run ", file, line); }
    void SetPcToCursor(std::string_view file, int line) override { Record("pc ", file, line); }
    void Record(const char* what, std::string_view file, int line)
    {
        calls.push_back(what + fs::path(file).filename().string() + " " + std::to_string(line));
    }
    std::vector<std::string>& calls;
    explicit LuCursorServices(std::vector<std::string>& record) : calls(record) {}
};

class LuViewTest : public IdeTest {
protected:
    LuViewTest()
    {
        platform::SetProgramFolder(SharedProgramFolder());
        fs::remove(SharedProgramFolder() / "LuDebugging.ini");
    }
    ~LuViewTest() override
    {
        if (servicesSet)
            App().Views().SetServices(nullptr);
    }

    // The sample script (with its waves) under `name` in the source folder.
    std::string SampleCopy(const std::string& name, const std::string& replace = {}, const std::string& by = {})
    {
        for (const char* wave : {"HELLO.WAV", "BEEP.WAV"})
            fs::copy_file(kSamples / wave, sourceFolder / wave, fs::copy_options::overwrite_existing);
        std::string text = ReadText(kSamples / "sample.lu");
        if (!replace.empty())
            text.replace(text.find(replace), replace.size(), by);
        return Source(name, text);
    }
    // The copy of BEEP.WAV in `folder` made to end loud: the wave encoder
    // warns that it does not end with silence, and the build window waits
    // for Ok with the counts, as after any build that warns.
    static void EndBeepLoud(const fs::path& folder)
    {
        const fs::path wave = folder / "BEEP.WAV";
        std::string bytes = ReadText(wave);
        // The data chunk ends the file: its last two bytes are the last sample.
        bytes.replace(bytes.size() - 2, 2, "\x00\x40", 2);
        std::ofstream(wave, std::ios::binary | std::ios::trunc) << bytes;
    }
    // With the recording debugger, or the program's own.
    LumoView& StartWith(const std::string& path, bool programDebugger = false)
    {
        Start(ParseCommandLine({path}), programDebugger ? nullptr : std::make_unique<LuDebugger>(debuggerCalls));
        if (!programDebugger) {
            App().Views().SetServices(&cursorServices);
            servicesSet = true;
        }
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        auto& view = dynamic_cast<LumoView&>(Active()->View());
        view.setFocus();
        EXPECT_TRUE(RunUntil([&] { return view.hasFocus(); }));
        return view;
    }
    // A copy of the sample script built with the program's own debugger,
    // beside the sample chip's Lu debugging facts; its project settings
    // choose the software emulator when `onEmulator`.
    LumoView& StartBuiltSample(bool onEmulator = false)
    {
        fs::copy_file(fs::path(testsupport::kSourceDir) / "samples/LuDebugging.ini", SharedProgramFolder() / "LuDebugging.ini");
        const std::string path = SampleCopy("sample.lu");
        if (onEmulator)
            Source("sample.prj", "[General]\r\nUseEmulator=1\r\n");
        LumoView& view = StartWith(path, true);
        PressF7(view);
        EXPECT_TRUE(App().Build()->flags.buildOk) << BuildPane().toStdString();
        QTest::mouseClick(&App().BuildProgress()->FirstButton(), Qt::LeftButton);
        return view;
    }
    QString BuildPane()
    {
        const OutputPaneView& pane = *App().Output()->BuildPane();
        QStringList lines;
        for (int i = 0; i < pane.LineCount(); ++i)
            lines << QString::fromStdString(pane.LineText(i));
        return lines.join('\n');
    }
    // F7 to the view; answers how often a 0 ms timer fired meanwhile, which
    // only happens while the event loop turns during the build.
    int PressF7(LumoView& view)
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(0);
        QTest::keyClick(&view, Qt::Key_F7);
        // The commands come back with the next idle pass.
        EXPECT_TRUE(RunUntil([&] { return Action(ID_BUILD)->isEnabled(); }));
        // The offscreen platform lets the progress window take the activation.
        Frame().activateWindow();
        EXPECT_TRUE(RunUntil([&] { return QApplication::activeWindow() == &Frame(); }));
        return ticks;
    }

    // The Lu bar of the View command shown, as its Debug toolbar button does.
    void ShowLuBar(int id)
    {
        Frame().Registry().UpdateAll();
        if (!Frame().Docking()->IsDebugBarVisible(id - ID_VIEW_BAR_FIRST))
            Action(id)->trigger();
        ASSERT_TRUE(Frame().Docking()->IsDebugBarVisible(id - ID_VIEW_BAR_FIRST));
    }
    // The name and value texts of a Lu view's rows, "M0= 0x1".
    static std::vector<std::string> Rows(views::AutoViewWindow& view)
    {
        views::DisplayList list;
        view.Model().Draw(list);
        std::vector<std::string> rows;
        const int valueLeft = view.Model().NameWidth() + view.Model().MarkWidth();
        for (const views::DisplayText& text : list.Texts()) {
            if (text.y == 0 || text.x == view.Model().NameWidth() + 1)
                continue;
            if (text.x < valueLeft)
                rows.push_back(text.text + "=");
            else if (!rows.empty())
                rows.back() += text.text;
        }
        return rows;
    }

    views::AutoViewWindow& RegTab()
    {
        views::CTabViewBar& bar = *Frame().Docking()->TabBar(kRegisterBar);
        for (int position = 0; position < bar.Tabs().count(); ++position)
            if (bar.Tabs().tabText(position) == "Reg")
                return dynamic_cast<views::AutoViewWindow&>(*bar.GetTabView(position));
        ADD_FAILURE() << "no Reg tab";
        return dynamic_cast<views::AutoViewWindow&>(*bar.GetTabView(0));
    }

    // The debugger stands, idle, after a start or a run.
    bool Stopped()
    {
        return App().Debugger().SessionActive() && !App().Debugger().Busy() &&
               Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
    }
    // The command through its action, as the menu gives it; then the stop.
    void RunCommand(int command)
    {
        Frame().Registry().UpdateAll();
        EXPECT_TRUE(Action(command)->isEnabled()) << command;
        Action(command)->trigger();
        EXPECT_TRUE(RunUntil([&] { return Stopped(); })) << command << ::testing::PrintToString(messages->Texts());
    }
    // The Lu statement the program counter maps to through the .DBG (1-based
    // line and start column), none for a stop in code no script line made.
    std::optional<CellPosition> ScriptPositionOfPc()
    {
        const assembler::CodeRecord record =
            assembler::GetCodeRecord(App().Assembler()->State(), App().Debugger().ProgramCounter());
        debugger::LuLineEntry entry;
        if (!App().Views().LuInfo().SourceOfAsmLine(record.line, entry))
            return std::nullopt;
        return CellPosition{static_cast<int>(entry.luLine), static_cast<int>(entry.startColumn)};
    }
    // The script's window is in front and marks the statement the stop maps to.
    void ExpectMarkAtStop(LumoView& view, CellPosition expected)
    {
        ASSERT_EQ(ScriptPositionOfPc(), expected);
        // The frame shows the stop when it takes the worker's notice.
        EXPECT_TRUE(RunUntil([&] { return view.Core().StatementMark() == expected; }))
            << ::testing::PrintToString(view.Core().StatementMark());
        EXPECT_TRUE(Active() && &Active()->View() == &view);
    }
    // The value the Register bar's "Reg" tab shows for PC.
    std::string RegisterPc()
    {
        for (const std::string& row : Rows(RegTab()))
            if (row.starts_with("PC="))
                return row.substr(3);
        return {};
    }

    std::vector<std::string> debuggerCalls;
    LuCursorServices cursorServices{debuggerCalls};
    bool servicesSet = false;
};

} // namespace shell::testing
