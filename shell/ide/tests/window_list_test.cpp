#include "ide_fixture.h"

#include "ide/documents/doc_template.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/window_list_dialog.h"

#include "commands/command_ids.h"

#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace shell::testing {
namespace {

class WindowListTest : public IdeTest {
protected:
    // Opens the named sources in this order.
    void OpenAll(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_NE(App().OpenDocumentFile(Source(name)), nullptr) << name;
    }

    // Runs the Windows dialog (command 32868); `use` drives it.
    void WithWindowList(std::function<void(WindowListDialog&)> use)
    {
        bool ran = false;
        WhenDialogShows<QDialog>([&](QDialog& dialog) {
            auto& list = dynamic_cast<WindowListDialog&>(dialog);
            use(list);
            ran = true;
            if (list.isVisible())
                list.accept();
        });
        Action(ID_WINDOW_LIST)->trigger();
        EXPECT_TRUE(ran);
    }

    static void Select(WindowListDialog& dialog, std::initializer_list<int> rows)
    {
        dialog.List().clearSelection();
        for (int row : rows)
            dialog.List().item(row)->setSelected(true);
    }

    QStringList Titles()
    {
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
    Action(ID_FILE_CLOSE)->trigger();
    OpenAll({"four.asm"});
    for (int round = 0; round < 3; ++round) {
        const QStringList menu = OpenedMenu("&Window");
        EXPECT_EQ(menu.count("Windows .."), 1);
        EXPECT_EQ(menu.back(), "Windows ..");
        EXPECT_EQ(menu.mid(3), (QStringList{"", "&1 one.asm", "&2 two.asm", "&3 four.asm", "Windows .."}));
    }
    EXPECT_TRUE(Action(AFX_IDM_FIRST_MDICHILD + 2)->isChecked());
    Action(AFX_IDM_FIRST_MDICHILD)->trigger();
    EXPECT_EQ(Active()->windowTitle(), "one.asm");
}

TEST_F(WindowListTest, CloseWindowsStopsAtAWindowThatRefusesToClose)
{
    Start();
    OpenAll({"first.asm", "second.asm", "third.asm"});
    // The second has changes whose save question the user cancels.
    auto& second = static_cast<EditorDocument&>(*App().DocManager().Documents()[1]);
    second.Edit().InsertText(editor::TextPosition{0, 0}, "NOP ");
    second.Edit().UpdateModifiedState(editor::kLeftSavedState);
    ASSERT_TRUE(second.IsModified());
    messages->QueueAnswer(platform::kAnswerCancel);
    WithWindowList([&](WindowListDialog& dialog) {
        ASSERT_EQ(dialog.List().count(), 3);
        EXPECT_EQ(dialog.List().selectedItems().size(), 1) << "the active window's entry is selected";
        Select(dialog, {0, 1, 2});
        EXPECT_FALSE(dialog.Button(WindowListDialog::kActivate).isEnabled());
        EXPECT_TRUE(dialog.Button(WindowListDialog::kCascade).isEnabled());
        QTest::mouseClick(&dialog.Button(WindowListDialog::kCloseWindows), Qt::LeftButton);
        EXPECT_EQ(dialog.List().count(), 2);
        testsupport::SaveScreenshot(dialog, "window-list");
    });
    EXPECT_EQ(Titles(), (QStringList{"first.asm", "second.asm *"}));
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Save changes to second.asm?"}));
}

TEST_F(WindowListTest, TilingTwoOfFourMinimisesTheOthers)
{
    Start();
    OpenAll({"a.asm", "b.asm", "c.asm", "d.asm"});
    WithWindowList([&](WindowListDialog& dialog) {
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
    EXPECT_EQ(windows[1]->geometry().bottom() + 1, windows[3]->y());
    testsupport::SaveScreenshot(Frame(), "frame-tiled");
}

} // namespace
} // namespace shell::testing
