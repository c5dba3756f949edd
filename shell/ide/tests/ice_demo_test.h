// The fixture of the sessions on the USB ICE: what the tests read of the
// engine and the active source view, the commands pressed and the stops
// awaited.
#pragma once

#include "testsupport/test_folders.h"
#include "ide_fixture.h"

#include "ide/debugging/engine_debugger.h"
#include "ide/frame/status_panes.h"
#include "ide/source_windows/source_view.h"

#include "app/assembler_session.h"
#include "editor/margin_icons.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shell::testing {

class IceDemoTest : public IdeTest {
protected:
    // The ICE stand-in pauses between steps as the real one does: on a busy
    // machine a session start, run or step out takes several seconds.
    static bool RunUntil(const std::function<bool()>& done)
    {
        return WaitProcessingEvents(done, std::chrono::seconds(60));
    }
    const debugger::DebugRunState& Run() { return dynamic_cast<EngineDebugger&>(App().Debugger()).Engine()->Run(); }
    SourceView& View() { return dynamic_cast<SourceView&>(Active()->View()); }
    bool Idle() { return !Run().busy && !Run().runThreadActive; }
    // The 1-based line the target stopped at, once the debugger is idle again.
    int StoppedLine()
    {
        EXPECT_TRUE(RunUntil([&] { return Idle() && Frame().Panes().Text(StatusPanes::kRunState) == "Stop"; }))
            << ::testing::PrintToString(messages->Texts());
        return static_cast<int>(App().Assembler()->Memory().codeRecords[App().Debugger().ProgramCounter()].line);
    }
    // The source arrow stands on the 1-based line of the active window.
    bool ArrowOn(int line)
    {
        const std::vector<int> icons = View().Core().MarginIcons(line - 1, View().Core().CollectMarginMarks());
        return std::find(icons.begin(), icons.end(), editor::kIconProgramCounter) != icons.end();
    }
    // The command's action, after an idle pass has enabled it.
    void Press(int id)
    {
        App().OnIdle();
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    // The active window's view takes the keys.
    void FocusView()
    {
        Frame().activateWindow();
        RunUntil([&] { return QApplication::activeWindow() == &Frame(); });
        View().setFocus();
        EXPECT_TRUE(RunUntil([&] { return View().hasFocus(); }));
    }
    // F9 on the 1-based line of the active window.
    void ToggleAt(int line)
    {
        FocusView();
        View().Apply([=](editor::CMEditView& core) { core.PlaceCaret({line - 1, 0}); });
        QTest::keySequence(&View(), QKeySequence("F9"));
    }
};

} // namespace shell::testing
