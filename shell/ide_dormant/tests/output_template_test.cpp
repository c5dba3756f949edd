/*
 * Runs the output template inside a started program: a message cursor asks the template for a
 * window, the template builds an empty document and an error view in a child frame, and the view
 * lists the cursor's messages. The document manager does not list the template or its documents,
 * so the tests look for them on the template itself. StartProgram has to come before a window is
 * opened, because it installs the factories.
 */
#include "ide_fixture.h"

#include "empty_document.h"
#include "frame_output_template.h"

#include "build_messages/build_message_list.h"
#include "commands/command_ids.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide_dormant/error_view_window.h"
#include "settings/recent_file_list.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace shell::testing {
namespace {

class OutputTemplateTest : public IdeTest {
protected:
    // Starts the program as its entry does: template 204 gets its factories.
    void StartProgram()
    {
        Start();
        SetErrorViewFactories(App().ErrorViewTemplate());
    }
    DocTemplate& ErrorViewTemplate() { return App().ErrorViewTemplate(); }

    // Sends the event synchronously, so it can live on the stack and its result can be read as
    // soon as sendEvent returns.
    int Notify(QWidget& view, int code)
    {
        IdeNotifyEvent event(IdeNotification{code, 0, 0, {}});
        QCoreApplication::sendEvent(&view, &event);
        return event.Result();
    }
};

TEST_F(OutputTemplateTest, TemplateTwoHundredFourIsHeldApartAndFileNewAndOpenNeverUseIt)
{
    StartProgram();
    EXPECT_EQ(ErrorViewTemplate().Resource(), 204);
    EXPECT_TRUE(ErrorViewTemplate().CanCreate());
    EXPECT_EQ(App().DocManager().FindTemplate(204), nullptr);

    // File > New offers the source templates only.
    QStringList offered;
    // The handler is set up before the action is triggered, because it has to answer the dialog
    // that the action opens; the offered items are checked straight afterwards.
    WhenDialogShows<QInputDialog>([&](QInputDialog& dialog) {
        offered = dialog.comboBoxItems();
        dialog.accept();
    });
    Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(offered, (QStringList{"VARLO-DSP", "Lumo Format"}));
    ASSERT_NE(Active(), nullptr);
    // The dialog was accepted unchanged, so its preselected entry decided the template.
    EXPECT_EQ(Active()->Document().Template()->Resource(), 284);

    // File > Open of a .LOG file, the output template's extension: no
    // filter of it, and the first template opens the file.
    const std::string log = Source("build.log", "log\r\n");
    QStringList filters;
    WhenDialogShows<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        // A failed ASSERT here leaves the lambda only; the test itself goes on.
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(log));
        QTest::keyClick(name, Qt::Key_Return);
    });
    Action(ID_FILE_OPEN)->trigger();
    EXPECT_FALSE(filters.join(' ').contains("LOG", Qt::CaseInsensitive)) << filters.join(' ').toStdString();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Document().PathName(), log);
    EXPECT_EQ(Active()->Document().Template()->Resource(), 284);
    EXPECT_TRUE(ErrorViewTemplate().Documents().empty());
}

TEST_F(OutputTemplateTest, TheEmptyDocumentOpensWithoutReadingAFileAndTakesTheNameAsItsTitle)
{
    EmptyDocument document;
    // The folder is missing as well, so an open that tried to read the file could not succeed.
    const std::string missing = (sourceFolder / "no such folder" / "out.log").string();
    EXPECT_TRUE(document.OnOpenDocument(missing));
    EXPECT_EQ(document.Title(), missing);
    EXPECT_EQ(document.PathName(), "");
    EXPECT_TRUE(document.OnNewDocument());
}

TEST_F(OutputTemplateTest, TheOutputWindowOpensThroughTheTemplateAndListsItsCursorsMessages)
{
    StartProgram();
    CBuildMessageList list(100);
    list.Add("demo.asm", 12, "error A0012: syntax error.", kMessageError);
    list.Add("", 0, "Build started", kMessagePlain);
    dormant::OutputMessageCursor cursor;
    // The cursor works on this list by pointer. The list is declared first and so is destroyed
    // after the cursor.
    cursor.SetList(&list);
    cursor.Recount();

    FrameOutputTemplate outputTemplate(App().DocManager(), ErrorViewTemplate());
    cursor.ShowOutputWindow(outputTemplate);
    ASSERT_NE(Active(), nullptr);
    ChildFrame& frame = *Active();
    EXPECT_EQ(cursor.OutputFrame(), &frame);
    EXPECT_EQ(frame.windowTitle(), "Output");
    EXPECT_EQ(frame.Document().Template(), &ErrorViewTemplate());
    EXPECT_EQ(frame.Document().PathName(), "");
    // The recent file list may be absent, so the pointer is tested before its first entry is read.
    EXPECT_FALSE(RecentFileList() && (*RecentFileList())[0] == "Output");
    auto* view = dynamic_cast<ErrorViewWindow*>(&frame.View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(cursor.Window(), view);
    EXPECT_TRUE(App().DocManager().Documents().empty());

    // The IDE notification reaches the view: 12 lays it out for a longer
    // list, any other code is not its.
    frame.resize(400, 90);
    for (int i = 0; i < 20; ++i)
        list.Add("demo.asm", 20 + i, "warning A0100: value truncated.", kMessageWarning);
    // Adding twenty messages does not change the scroll range by itself; it stays 0 until the
    // notification makes the view lay itself out.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    // The result is 0 for a code the view handles and 1 for one it leaves alone, such as 5 below.
    EXPECT_EQ(Notify(*view, dormant::CErrorView::kRecalculateCode), 0);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Notify(*view, 5), 1);
    cursor.Select(1);
    view->viewport()->update();
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "frame-output-window"));

    // Showing it again brings up the same window; closing it takes the document.
    App().OpenDocumentFile(Source("other.asm"));
    // The other source is open beside the output window by now. Two subwindows instead of three
    // show that the existing frame was brought forward and no second one made.
    cursor.ShowOutputWindow(outputTemplate);
    EXPECT_EQ(Client().subWindowList().size(), 2);
    EXPECT_EQ(Active(), &frame);
    cursor.CloseOutputWindow();
    // The document may go only once the event loop has run, so the test keeps the loop going until
    // the template holds none.
    EXPECT_TRUE(RunUntil([&] { return ErrorViewTemplate().Documents().empty(); }));
    EXPECT_EQ(cursor.Window(), nullptr);
}

TEST_F(OutputTemplateTest, AnOutputWindowOpenAtTheExitClosesWithTheOthers)
{
    StartProgram();
    dormant::OutputMessageCursor cursor;
    FrameOutputTemplate outputTemplate(App().DocManager(), ErrorViewTemplate());
    cursor.ShowOutputWindow(outputTemplate);
    ASSERT_EQ(ErrorViewTemplate().Documents().size(), 1u);
    // The output document is not in the manager's list, yet this call has to close it too. The
    // cursor outlives the window and must drop its pointer to it, which is checked without running
    // the event loop first.
    App().CloseAllDocumentWindows();
    EXPECT_TRUE(ErrorViewTemplate().Documents().empty());
    EXPECT_EQ(cursor.Window(), nullptr);
    EXPECT_TRUE(Client().subWindowList().empty());
}

} // namespace
} // namespace shell::testing
