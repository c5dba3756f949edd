// The FileView and InfoView as a user drives them: clicks, keys, the
// context menu, dragging with the mouse.
#include "file_view.h"
#include "info_view.h"
#include "small_build.h"
#include "tree_printer.h"

#include "assembler/code_record.h"
#include "platform/recording_presenter.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace shell {
namespace {

using ::testing::ElementsAre;

// Drives the file and label views with synthetic Qt events and checks what comes out. This host
// takes the views' requests: it keeps the project lists and the mode as plain fields and notes
// other requests as text in calls. The fixture puts both views in a shown tab widget and finds
// items by their path of child indexes. Tests then compare the printed tree, the project lists,
// the recorded calls and the messages caught by the presenter.
class RecordingWorkspaceHost : public WorkspaceHost {
public:
    // Returns the field itself, not a copy, so edits made by a view are visible to the test at
    // once.
    ProjectLists& Project() override { return project; }
    void SetLuMode(bool lu) override { luMode = lu; }
    void ActivateFile(const std::string& path) override { calls.push_back("activate " + path); }
    void ShowPosition(uint32_t packed) override { calls.push_back("position " + std::to_string(packed)); }
    void BuildProjectModules(std::string_view only) override { calls.push_back("build " + std::string(only)); }
    bool CompileOption() override { return true; }
    std::optional<std::string> PromptSourceFile() override { return chosen; }
    void HideBar() override { calls.push_back("hide"); }

    ProjectLists project;
    bool luMode = true;
    // A test sets this before it picks an "Add Files" entry; it is the answer to the file prompt.
    std::optional<std::string> chosen;
    std::vector<std::string> calls;
};

// Takes the direct children only, by their shown text and not by their path.
std::vector<std::string> Names(const TreeNode& folder)
{
    std::vector<std::string> names;
    for (const TreeNode& item : folder.children)
        names.push_back(item.text);
    return names;
}

class WorkspaceViewsTest : public ::testing::Test {
protected:
    WorkspaceViewsTest()
    {
        host.project.buildTarget = "/p/demo.prj";
        host.project.projectOpen = true;
        host.project.link = {"/p/a.asm", "/p/b.asm", "/p/c.asm"};
        host.project.head = {"/p/h.inc"};
        // One list feeds several folders: y.inc shows under "Include files", X.LIB under "Library
        // files", and TQ30K.ASM in none.
        host.project.depend = {"/p/y.inc", "/p/X.LIB", "/p/TQ30K.ASM"};
        tabs.addTab(&files, "FileView");
        tabs.addTab(&labels, "InfoView");
        tabs.resize(260, 420);
        tabs.show();
        // The mouse helpers aim at item rectangles, so the window must be on screen and laid out
        // before a test sends events.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tabs));
        Refresh();
    }

    // Rebuilds the file view from the host's current lists. A test that changes host.project
    // directly calls this to see the change in the tree; the label view is not touched.
    void Refresh()
    {
        FileTreeInput input(host.project, host.luMode);
        input.resources = {"/p/HELLO.WAV"};
        input.withResources = true;
        files.Rebuild(input);
    }

    // Scrolls first, because the rectangle of an item out of sight lies outside the visible area.
    // The point is in viewport coordinates, which is why the events go to the viewport and not to
    // the view.
    QPoint Center(CFileView& view, const NodePath& path)
    {
        view.scrollToItem(view.ItemAt(path));
        return view.visualItemRect(view.ItemAt(path)).center();
    }

    // `buttons` is what is still held after the event: the left button for a press, none for a
    // release. sendEvent delivers before it returns, so the event can live on the stack.
    void Mouse(CFileView& view, QEvent::Type type, const NodePath& at, Qt::MouseButtons buttons)
    {
        const QPoint point = Center(view, at);
        QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Qt reports a double click as press, release, double click, release; the whole sequence is
    // sent as a real mouse would cause it.
    void DoubleClick(CFileView& view, const NodePath& at)
    {
        Mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
        Mouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // Presses on one item, moves over another and lets go.
    void Drag(const NodePath& from, const NodePath& to)
    {
        Mouse(files, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(files, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(files, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Right-clicks the item and chooses `text` in the menu that opens.
    std::vector<std::string> ChooseFromMenu(CFileView& view, const NodePath& at, const QString& text)
    {
        const QPoint point = Center(view, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
        // The search below runs only once this returns, so the view has to open its menu without
        // waiting for a choice.
        QApplication::sendEvent(view.viewport(), &event);
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<QMenu*>(widget); open && open->isVisible())
                menu = open;
        std::vector<std::string> texts;
        // An empty list tells the test that no menu opened.
        if (!menu)
            return texts;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // The texts are gathered before the choice takes effect, so " *" marks the entry that
            // was checked when the menu opened.
            texts.push_back(action->isSeparator() ? "|" : action->text().toStdString() + (action->isChecked() ? " *" : ""));
            if (action->text() == text)
                chosen = action;
        }
        // The chosen action is triggered after the close, so the menu must not destroy its actions
        // within close().
        menu->close();
        if (chosen)
            chosen->trigger();
        return texts;
    }

    platform::ScopedRecordingPresenter presenter;
    RecordingWorkspaceHost host;
    // addTab makes the tab widget the parent of both views. They are declared after it and so
    // destroyed first, which takes them out of its children; in the other order it would delete
    // members of this fixture.
    QTabWidget tabs;
    File_View files{host};
    Info_View labels{host};
};

TEST_F(WorkspaceViewsTest, WithoutBuildTargetBothTabsShowNoProject)
{
    // Emptying the project also clears buildTarget; the tree shows it only after the Refresh.
    host.project = {};
    Refresh();
    labels.Rebuild("", nullptr);
    EXPECT_THAT(testing::TreeLines(files.Tree()), ElementsAre("No Project"));
    EXPECT_EQ(files.topLevelItemCount(), 1);
    EXPECT_EQ(files.topLevelItem(0)->text(0), "No Project");
    EXPECT_EQ(labels.topLevelItem(0)->text(0), "No Project");
    EXPECT_EQ(labels.topLevelItem(0)->childCount(), 0);
}

TEST_F(WorkspaceViewsTest, ProjectTreeWithLibrariesApart)
{
    EXPECT_THAT(testing::TreeLines(files.Tree()),
                ElementsAre("demo files", "  Source Files", "    a.asm", "    b.asm", "    c.asm", "  Header Files",
                            "    h.inc", "  Include files", "    y.inc", "  Library files", "    X.LIB",
                            "  Resource Files", "    HELLO.WAV"));
    EXPECT_TRUE(files.ItemAt({3})->isExpanded());
    EXPECT_EQ(files.ItemAt({3, 0})->text(0), "X.LIB");
    ASSERT_TRUE(testsupport::SaveScreenshot(tabs, "workspace_file_view"));
}

TEST_F(WorkspaceViewsTest, AddingAFileOfTheProjectIsRefused)
{
    // h.inc is a header while the menu belongs to "Source Files": a file already in another
    // folder's list is refused too.
    host.chosen = "/p/h.inc";
    EXPECT_THAT(ChooseFromMenu(files, {0}, "Add Files to Project..."),
                ElementsAre("Add Files to Project...", "|", "Docking View *", "Hide"));
    EXPECT_THAT(presenter->Texts(), ElementsAre("One or more files could not be added to the specified project.\n\n"
                                                "These files already exist in the project :\n/p/h.inc"));
    EXPECT_THAT(host.project.link, ElementsAre("/p/a.asm", "/p/b.asm", "/p/c.asm"));

    host.chosen = "/p/d.inc";
    ChooseFromMenu(files, {1}, "Add Files to Folder...");
    // The folder clicked decides the list: {1} is "Header Files", so d.inc is added to head, after
    // h.inc.
    EXPECT_THAT(host.project.head, ElementsAre("/p/h.inc", "/p/d.inc"));
    EXPECT_EQ(files.ItemAt({1, 1})->text(0), "d.inc");
}

TEST_F(WorkspaceViewsTest, DeleteKeyAndMenuRemoveFromTheLists)
{
    files.setFocus();
    // The key acts on the current item, here b.asm; afterwards {0, 1} means c.asm.
    files.setCurrentItem(files.ItemAt({0, 1}));
    QTest::keyClick(&files, Qt::Key_Delete);
    EXPECT_THAT(host.project.link, ElementsAre("/p/a.asm", "/p/c.asm"));
    EXPECT_THAT(Names(files.Tree().children[0]), ElementsAre("a.asm", "c.asm"));

    EXPECT_THAT(ChooseFromMenu(files, {1, 0}, "Delete"), ElementsAre("Open", "Delete", "|", "Docking View *", "Hide"));
    EXPECT_TRUE(host.project.head.empty());
    EXPECT_THAT(ChooseFromMenu(files, {0, 0}, "Compile a.asm"),
                ElementsAre("Open", "Delete", "Compile a.asm", "|", "Docking View *", "Hide"));
    ChooseFromMenu(files, {0, 0}, "Hide");
    // The two deletions leave no call here: they change the lists without asking the host for
    // anything.
    EXPECT_THAT(host.calls, ElementsAre("build /p/a.asm", "hide"));
}

TEST_F(WorkspaceViewsTest, DraggingReordersWithinTheFolderOnly)
{
    Drag({0, 2}, {0, 0}); // c onto a: first
    EXPECT_THAT(Names(files.Tree().children[0]), ElementsAre("c.asm", "a.asm", "b.asm"));
    Drag({0, 1}, {0, 2}); // a onto b, which follows it: they swap
    EXPECT_THAT(Names(files.Tree().children[0]), ElementsAre("c.asm", "b.asm", "a.asm"));
    Drag({0, 0}, {1}); // onto "Header Files": refused
    // Dropping on a file of another folder is refused just like dropping on the folder itself.
    Drag({0, 0}, {1, 0});
    EXPECT_THAT(Names(files.Tree().children[0]), ElementsAre("c.asm", "b.asm", "a.asm"));
    EXPECT_THAT(Names(files.Tree().children[1]), ElementsAre("h.inc"));

    // Carries the order of the tree over to the project's list, as full paths.
    files.TakeOverInto(host.project, true);
    EXPECT_THAT(host.project.link, ElementsAre("/p/c.asm", "/p/b.asm", "/p/a.asm"));

    // Without a project nothing moves.
    host.project.projectOpen = false;
    // If it were allowed, this would swap the first two, as a and b were swapped above.
    Drag({0, 0}, {0, 1});
    EXPECT_THAT(Names(files.Tree().children[0]), ElementsAre("c.asm", "b.asm", "a.asm"));
}

TEST_F(WorkspaceViewsTest, CollapsedFoldersStayCollapsedAcrossRebuilds)
{
    files.ItemAt({4})->setExpanded(false); // "Resource Files"
    // ExpandedBits holds a bit per folder: closing one clears its bit and leaves that of the
    // include folder set.
    EXPECT_EQ(files.ExpandedBits() & ExpandedBit(kResourceFolder), 0u);
    EXPECT_NE(files.ExpandedBits() & ExpandedBit(kIncludeFolder), 0u);
    Refresh();
    // Items are looked up by path again after each Refresh, and no pointer is kept over a rebuild.
    EXPECT_FALSE(files.ItemAt({4})->isExpanded());
    EXPECT_TRUE(files.ItemAt({2})->isExpanded());
    files.ItemAt({4})->setExpanded(true);
    Refresh();
    EXPECT_TRUE(files.ItemAt({4})->isExpanded());
}

TEST_F(WorkspaceViewsTest, DoubleClicksOpenFilesAndLabels)
{
    testing::SmallBuild build;
    ASSERT_TRUE(build.Build());
    labels.Rebuild(build.Source().string(), &build.state);

    DoubleClick(files, {0, 1});
    // The mode starts as true, so false proves that opening the file switched it.
    EXPECT_FALSE(host.luMode);
    // The label view must be the visible tab before the mouse can reach its items.
    tabs.setCurrentWidget(&labels);
    DoubleClick(labels, {0, 0});
    EXPECT_THAT(host.calls, ElementsAre("activate /p/b.asm",
                                        "position " + std::to_string(assembler::PackSourcePosition(0, 6))));
}

TEST_F(WorkspaceViewsTest, InfoViewSortsAndChecksItsOrder)
{
    testing::SmallBuild build;
    ASSERT_TRUE(build.Build());
    labels.Rebuild(build.Source().string(), &build.state);
    tabs.setCurrentWidget(&labels);
    EXPECT_EQ(labels.topLevelItem(0)->text(0), "t infomatiom");
    EXPECT_THAT(Names(labels.Tree().children[0]), ElementsAre("Alpha", "mid", "zeta"));

    // The list still has "Sort by Name" checked, as it was read before the choice; the new order
    // shows in the tree below.
    EXPECT_THAT(ChooseFromMenu(labels, {0, 0}, "Sort by Location"),
                ElementsAre("Sort by Name *", "Sort by Location", "|", "Docking View *", "Hide"));
    EXPECT_THAT(Names(labels.Tree().children[0]), ElementsAre("zeta", "Alpha", "mid"));
    EXPECT_THAT(ChooseFromMenu(labels, {0}, "Sort by Name"),
                ElementsAre("Sort by Name", "Sort by Location *", "|", "Docking View *", "Hide"));
    EXPECT_THAT(Names(labels.Tree().children[0]), ElementsAre("Alpha", "mid", "zeta"));
    ASSERT_TRUE(testsupport::SaveScreenshot(tabs, "workspace_info_view"));
}

TEST_F(WorkspaceViewsTest, EditingCommandsAreOffInTheTrees)
{
    // These commands get an answer that says off, whereas an id the view does not handle gets no
    // answer at all.
    for (int id : {57632, 57634, 57637, 57643, 57644})
        EXPECT_EQ(files.UpdateCommand(id), (CommandState{false, false})) << id;
    EXPECT_EQ(files.UpdateCommand(57600), std::nullopt);
}

} // namespace
} // namespace shell
