/*
 * Drives the running frame's Window menu and its Windows dialog by mouse and by keys, then checks
 * which sub-windows are left, how they lie and what the menu bar shows. A test starts the program,
 * opens sources in a known order and works on the dialog in a callback that WithWindowList runs
 * while the dialog is up. Dialog rows and the client's sub-windows are both addressed by index in
 * opening order, so a change to the order of the opened names changes what the numbers mean. Tests
 * that loop over cases stop the program at the end of each round, so each case has a fresh start.
 */
#include "ide_fixture.h"

#include "ide/documents/doc_template.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/window_list_dialog.h"

#include "commands/command_ids.h"

#include <QListWidget>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace shell::testing {
namespace {

class WindowListTest : public IdeTest {
protected:
    // Opens the named sources in this order.
    void OpenAll(std::initializer_list<const char*> names)
    {
        // A source that does not open ends only this helper, since ASSERT returns from the
        // function it stands in; the test body goes on.
        for (const char* name : names)
            ASSERT_NE(App().OpenDocumentFile(Source(name)), nullptr) << name;
    }

    // Runs the Windows dialog (command 32868, or as `open` reaches it);
    // `use` drives it.
    void WithWindowList(std::function<void(WindowListDialog&)> use,
                        const std::function<void()>& open = {})
    {
        // The handler is in place before the dialog is opened, and `ran` must be true when the
        // opening call returns. A command that shows no dialog is caught that way.
        bool ran = false;
        WhenDialogShows<QDialog>([&](QDialog& dialog) {
            // The cast to a reference throws if some other dialog came up, so `use` gets a
            // WindowListDialog or is not run.
            auto& list = dynamic_cast<WindowListDialog&>(dialog);
            use(list);
            ran = true;
            // Ends the dialog for callers that did not do so themselves. A timer left by EndWhen,
            // found by its object name, means the dialog must stay open until its condition holds.
            // A failed ASSERT inside `use` returns only from `use`, so the dialog is still
            // accepted here.
            if (list.isVisible() && !list.findChild<QTimer*>(kEndTimer))
                list.accept();
        });
        // An empty `open` counts as false, and the dialog is then reached by its command.
        if (open)
            open();
        else
            Action(ID_WINDOW_LIST)->trigger();
        EXPECT_TRUE(ran);
    }

    // Ends the dialog with `end` once `ready` holds, as a person who waits
    // for the window behind it to settle: events run in between.
    static void EndWhen(WindowListDialog& dialog, std::function<bool()> ready, std::function<void()> end)
    {
        // As a child of the dialog the timer goes when the dialog does, and WithWindowList can
        // find it. `ready` and `end` are copied because they run after this function has returned;
        // whatever they hold by reference must outlive the dialog.
        auto* poll = new QTimer(&dialog);
        poll->setObjectName(kEndTimer);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, end] {
            if (!ready())
                return;
            // Stopped before `end` runs, so that events handled inside `end` cannot call it a
            // second time.
            poll->stop();
            end();
        });
        poll->start(10);
    }
    static constexpr const char* kEndTimer = "end";

    enum class Road { Mouse, Keys };

    // Opens the bar's pop-up and runs its entry with `text` as a person
    // does: by the mouse (a click on the bar, one on the entry) or by keys
    // (the pop-up's Alt key, Down to the entry, Enter).
    void ChooseFromMenuBar(const QString& title, const QString& text, Road road)
    {
        QMenu* popup = Frame().Menus().Popup(title);
        ASSERT_NE(popup, nullptr) << title.toStdString();
        if (road == Road::Mouse) {
            QMenuBar& bar = *Frame().menuBar();
            QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(popup->menuAction()).center());
        } else {
            // The letter after the ampersand is the pop-up's key: "&Window" gives W, so Alt+W is
            // sent. The title must therefore begin with its ampersand. Qt's key codes for letters
            // are those of the capitals, hence toUpper.
            QTest::keyClick(&Frame(), static_cast<Qt::Key>(title[1].toUpper().unicode()), Qt::AltModifier);
        }
        ASSERT_TRUE(RunUntil([&] { return popup->isVisible(); })) << title.toStdString();
        QAction* entry = nullptr;
        // Texts are compared with their ampersands, so callers pass "&Cascade", not "Cascade".
        for (QAction* action : popup->actions())
            if (action->text() == text)
                entry = action;
        ASSERT_NE(entry, nullptr) << text.toStdString();
        ASSERT_TRUE(entry->isEnabled()) << text.toStdString();
        if (road == Road::Mouse) {
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
        } else {
            // The number of entries bounds the presses, so an entry that Down never reaches fails
            // the check below instead of looping for good. No key is sent if the entry is active
            // already.
            for (int press = 0; press < popup->actions().size() && popup->activeAction() != entry; ++press)
                QTest::keyClick(popup, Qt::Key_Down);
            ASSERT_EQ(popup->activeAction(), entry) << text.toStdString();
            QTest::keyClick(popup, Qt::Key_Return);
        }
        // The offscreen platform leaves the closed pop-up the active window.
        EXPECT_TRUE(Focus(Frame()));
    }

    // Makes `window` the one the keys go to.
    static bool Focus(QWidget& window)
    {
        // Activation takes effect through events, so the focus window is polled instead of being
        // read at once.
        window.activateWindow();
        return RunUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
    }

    // Rows count from 0 and must exist, as item() gives null past the end. The old selection is
    // cleared because the dialog opens with the active window's entry selected.
    static void Select(WindowListDialog& dialog, std::initializer_list<int> rows)
    {
        dialog.List().clearSelection();
        for (int row : rows)
            dialog.List().item(row)->setSelected(true);
    }

    QStringList Titles()
    {
        // subWindowList() without an argument gives the order of creation, whichever window is
        // active. Hidden windows are left out, and a changed document's title carries its " *".
        QStringList titles;
        for (QMdiSubWindow* window : Client().subWindowList())
            if (!window->isHidden())
                titles << window->windowTitle();
        return titles;
    }
};

TEST_F(WindowListTest, TheWindowMenuEndsWithWindowsOnceWhateverWasOpenedAndClosed)
{
    Start(ParseCommandLine({Source("one.asm")}));
    OpenAll({"two.asm", "three.asm"});
    // Closes three.asm, the last one opened, so that four.asm has to take over the number 3.
    Action(ID_FILE_CLOSE)->trigger();
    OpenAll({"four.asm"});
    // Opened several times, because entries added again at each opening would show only from the
    // second time on.
    for (int round = 0; round < 3; ++round) {
        const QStringList menu = OpenedMenu("&Window");
        EXPECT_EQ(menu.count("Windows .."), 1);
        EXPECT_EQ(menu.back(), "Windows ..");
        // The first three entries are skipped; the rest is a separator, the numbered windows and
        // the dialog's entry.
        EXPECT_EQ(menu.mid(3), (QStringList{"", "&1 one.asm", "&2 two.asm", "&3 four.asm", "Windows .."}));
    }
    // The window commands count from 0: +2 is the entry "&3 four.asm", the active window, and the
    // first id is one.asm.
    EXPECT_TRUE(Action(AFX_IDM_FIRST_MDICHILD + 2)->isChecked());
    Action(AFX_IDM_FIRST_MDICHILD)->trigger();
    EXPECT_EQ(Active()->windowTitle(), "one.asm");
}

// The dialog reached from the Window pop-up closes every window after a
// Cascade: the frame's own menu comes in while the pop-up's entry still runs,
// and the program goes on with it.
TEST_F(WindowListTest, ClosingEveryWindowThereLeavesTheMenuOfNoDocument)
{
    // Both ways into the menus are paired with both ways out of the dialog; `road` applies to the
    // pop-ups, `byEscape` to the ending.
    const struct {
        const char* name;
        Road road;
        bool byEscape;
    } cases[] = {
        {"mouse, OK", Road::Mouse, false},
        {"keys, Escape", Road::Keys, true},
        {"keys, OK", Road::Keys, false},
        {"mouse, Escape", Road::Mouse, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(Focus(Frame()));
        OpenAll({"demo.asm", "main.asm", "voice.asm", "demo.BIN"});
        ChooseFromMenuBar("&Window", "&Cascade", c.road);
        ASSERT_FALSE(Active()->isMaximized());
        WithWindowList(
            [&](WindowListDialog& dialog) {
                QListWidget& list = dialog.List();
                list.setFocus();
                // Home, then Shift+End, extends the selection from the first row to the last,
                // which takes all four.
                QTest::keyClick(&list, Qt::Key_Home);
                QTest::keyClick(&list, Qt::Key_End, Qt::ShiftModifier);
                ASSERT_EQ(list.selectedItems().size(), 4);
                QTest::mouseClick(&dialog.Button(WindowListDialog::kCascade), Qt::LeftButton);
                QTest::mouseClick(&dialog.Button(WindowListDialog::kCloseWindows), Qt::LeftButton);
                EXPECT_EQ(list.count(), 0);
                // The dialog is kept open until the frame's own menu is installed. Ending it
                // straight after the clicks could let the menu change only after the pop-up's
                // entry had returned, which is not the case under test.
                EndWhen(
                    dialog, [&] { return Frame().Menus().Installed() == kMainFrameMenu; },
                    [&dialog, &c] {
                        if (c.byEscape)
                            QTest::keyClick(&dialog, Qt::Key_Escape);
                        else
                            QTest::mouseClick(&dialog.Button(WindowListDialog::kOk), Qt::LeftButton);
                    });
            },
            [&] { ChooseFromMenuBar("&Window", "Windows ..", c.road); });
        EXPECT_TRUE(Titles().isEmpty());
        EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Help"}));
        testsupport::SaveScreenshot(Frame(), "frame-all-closed");

        // Opening another source shows that the program still works and that the full menu comes
        // back with a document.
        OpenFile(Source("later.asm"));
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->windowTitle(), "later.asm");
        EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Debug", "&Output", "&Window", "&Help"}));
        Stop();
    }
}

TEST_F(WindowListTest, CloseWindowsStopsAtAWindowThatRefusesToClose)
{
    Start();
    OpenAll({"first.asm", "second.asm", "third.asm"});
    // The second has changes whose save question the user cancels.
    auto& second = static_cast<EditorDocument&>(*App().DocManager().Documents()[1]);
    // The insertion is followed by the update that marks the document as changed; without it there
    // would be no save question to cancel.
    second.Edit().InsertText(editor::TextPosition{0, 0}, "NOP ");
    second.Edit().UpdateModifiedState(editor::kLeftSavedState);
    ASSERT_TRUE(second.IsModified());
    // Queued before the dialog opens, since the question comes up while the Close Windows click is
    // being handled.
    messages->QueueAnswer(platform::kAnswerCancel);
    WithWindowList([&](WindowListDialog& dialog) {
        ASSERT_EQ(dialog.List().count(), 3);
        EXPECT_EQ(dialog.List().selectedItems().size(), 1) << "the active window's entry is selected";
        Select(dialog, {0, 1, 2});
        // Activate is off with three entries selected, while Cascade accepts several.
        EXPECT_FALSE(dialog.Button(WindowListDialog::kActivate).isEnabled());
        EXPECT_TRUE(dialog.Button(WindowListDialog::kCascade).isEnabled());
        QTest::mouseClick(&dialog.Button(WindowListDialog::kCloseWindows), Qt::LeftButton);
        // Of three entries only first.asm is gone: second.asm refuses, and third.asm, though
        // selected, is not tried.
        EXPECT_EQ(dialog.List().count(), 2);
        testsupport::SaveScreenshot(dialog, "window-list");
    });
    EXPECT_EQ(Titles(), (QStringList{"first.asm", "second.asm *"}));
    // A single question was asked: first.asm had no changes, and third.asm was never reached.
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Save changes to second.asm?"}));
}

// Each button has a key of its own: Alt+C closes, Alt+D cascades.
TEST_F(WindowListTest, TheAltKeysOfCloseAndCascadeEachRunTheirButton)
{
    // With b.asm and d.asm selected, closing leaves a.asm and c.asm, while cascading keeps all
    // four open and minimises the two not selected.
    const struct {
        Qt::Key key;
        int button;
        QStringList left;   // the windows still open, in the client's order
        QStringList minimised;
    } cases[] = {
        {Qt::Key_C, WindowListDialog::kCloseWindows, {"a.asm", "c.asm"}, {}},
        {Qt::Key_D, WindowListDialog::kCascade, {"a.asm", "b.asm", "c.asm", "d.asm"}, {"a.asm", "c.asm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | Qt::AltModifier).toString().toStdString());
        Start();
        OpenAll({"a.asm", "b.asm", "c.asm", "d.asm"});
        WithWindowList([&](WindowListDialog& dialog) {
            ASSERT_TRUE(Focus(dialog));
            Select(dialog, {1, 3});
            // The key shows the press first; the click follows.
            QSignalSpy clicked(&dialog.Button(c.button), &QPushButton::clicked);
            QTest::keyClick(&dialog, c.key, Qt::AltModifier);
            // wait() runs events until the click comes. Without it WithWindowList would accept the
            // dialog while the button was still only pressed.
            EXPECT_TRUE(clicked.wait());
        });
        EXPECT_EQ(Titles(), c.left);
        QStringList minimised;
        for (QMdiSubWindow* window : Client().subWindowList())
            if (window->isMinimized())
                minimised << window->windowTitle();
        EXPECT_EQ(minimised, c.minimised);
        Stop();
    }
}

TEST_F(WindowListTest, TilingTwoOfFourMinimisesTheOthers)
{
    Start();
    OpenAll({"a.asm", "b.asm", "c.asm", "d.asm"});
    WithWindowList([&](WindowListDialog& dialog) {
        // Rows 1 and 3 are b.asm and d.asm, which are also windows 1 and 3 in the list read below.
        Select(dialog, {1, 3});
        QTest::mouseClick(&dialog.Button(WindowListDialog::kTileHorizontally), Qt::LeftButton);
    });
    const QList<QMdiSubWindow*> windows = Client().subWindowList();
    ASSERT_EQ(windows.size(), 4);
    EXPECT_TRUE(windows[0]->isMinimized());
    EXPECT_TRUE(windows[2]->isMinimized());
    // One above the other, each as wide as the client was when they were tiled.
    for (QMdiSubWindow* tiled : {windows[1], windows[3]}) {
        EXPECT_FALSE(tiled->isMinimized());
        EXPECT_FALSE(tiled->isMaximized());
        EXPECT_EQ(tiled->x(), 0);
    }
    EXPECT_EQ(windows[1]->width(), windows[3]->width());
    EXPECT_NEAR(windows[1]->height(), windows[3]->height(), 1); // the last takes the odd pixel
    EXPECT_EQ(windows[1]->y(), 0);
    // QRect's bottom is y + height - 1, so a height of 300 at y 0 gives 299, and the lower window
    // must start at 300, with no gap or overlap.
    EXPECT_EQ(windows[1]->geometry().bottom() + 1, windows[3]->y());
    testsupport::SaveScreenshot(Frame(), "frame-tiled");
}

// After Window > Tile each title bar names its file: the inactive window's
// bar looks as a plain sub-window's of the same title, size and icon does.
TEST_F(WindowListTest, TiledWindowsShowTheirFileNamesInTheirTitleBars)
{
    Start();
    OpenAll({"one.asm", "two.asm"});
    // Brings the commands' enabled state up to date, since trigger() does nothing on a disabled
    // action.
    Frame().Registry().UpdateAll();
    Action(ID_WINDOW_TILE_HORZ)->trigger();
    QMdiSubWindow* active = Client().activeSubWindow();
    ASSERT_NE(active, nullptr);
    QMdiSubWindow* other = Client().subWindowList().first() == active ? Client().subWindowList().last()
                                                                       : Client().subWindowList().first();
    ASSERT_FALSE(other->isMaximized());
    EXPECT_EQ(other->windowTitle(), "one.asm");

    // A plain sub-window with an empty widget, given the other's title, icon and geometry, serves
    // as the picture to compare with.
    auto* reference = new QMdiSubWindow;
    reference->setWidget(new QWidget);
    reference->setWindowTitle(other->windowTitle());
    reference->setWindowIcon(other->windowIcon());
    Client().addSubWindow(reference);
    reference->setGeometry(other->geometry());
    reference->show();
    // Makes the earlier window active again, so that the reference and the other window are both
    // painted as inactive.
    Client().setActiveSubWindow(active);
    QStyleOptionTitleBar option;
    option.initFrom(reference);
    const int height = reference->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, reference);
    // Only the strip of the title bar is compared, as the contents below it differ.
    const QRect bar(0, 0, other->width(), height);
    EXPECT_EQ(other->grab(bar).toImage(), reference->grab(bar).toImage());
    // Deleting the reference takes it out of the client area before the screenshot.
    delete reference;
    testsupport::SaveScreenshot(Frame(), "frame-tiled-titles");
}

} // namespace
} // namespace shell::testing
