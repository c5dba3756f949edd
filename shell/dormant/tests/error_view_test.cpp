/*
 * Tests the window that lists build messages together with the cursor that tracks the current one.
 * The list is set on the cursor and the cursor on the view; a double click in the view then moves
 * the cursor. The cursor can also open the output window through a template, and it must drop its
 * pointers when the view or frame is destroyed. A document that opens without a file is tested
 * beside them.
 */
#include "testsupport/test_folders.h"
#include "dormant/error_view.h"

#include "dormant/empty_doc.h"
#include "dormant/output_message_cursor.h"

#include <QFile>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace dormant {
namespace {

class ErrorViewTest : public testing::Test {
protected:
    ErrorViewTest() : list_(100)
    {
        list_.Add("demo.asm", 12, "error A0012: syntax error.", shell::kMessageError);
        list_.Add("", 0, "Build started", shell::kMessagePlain);
        list_.Add("demo.asm", 30, "warning A0100: value truncated.", shell::kMessageWarning);
        cursor_.SetList(&list_);
        // The count is taken after the list has been filled and handed over, so the cursor knows
        // of the three messages.
        cursor_.Recount();
    }
    void DoubleClickLine(CErrorView& view, int line)
    {
        const QPoint point(20, (line - 1) * view.LineHeight() + view.LineHeight() / 2);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // Declared before the cursor, which is given its address, so the list is destroyed after it.
    shell::CBuildMessageList list_;
    OutputMessageCursor cursor_;
};

TEST_F(ErrorViewTest, ListsTheMessagesAndADoubleClickMakesOneCurrent)
{
    CErrorView view;
    view.resize(520, 120);
    view.SetMessageCursor(&cursor_);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    DoubleClickLine(view, 3);
    EXPECT_EQ(cursor_.Current(), 3);
    // This is the source line stored in the third message, not its place in the list.
    EXPECT_EQ(cursor_.CurrentLine(), 30);
    DoubleClickLine(view, 2); // a plain message is not selected
    EXPECT_EQ(cursor_.Current(), 3);
    DoubleClickLine(view, 5); // below the last
    EXPECT_EQ(cursor_.Current(), 3);
    DoubleClickLine(view, 1);
    EXPECT_EQ(cursor_.Current(), 1);

    std::filesystem::create_directories(testsupport::kScreenshotDir);
    view.grab().save(QString(testsupport::kScreenshotDir) + "/error-view.png");
    EXPECT_EQ(view.OnIdeNotify(CErrorView::kRecalculateCode), 0);
    EXPECT_EQ(view.OnIdeNotify(13), 1);
}

TEST_F(ErrorViewTest, TheCursorForgetsAViewThatIsGone)
{
    {
        // The inner block destroys the view while the cursor lives on, so the null below must come
        // from the view's end.
        CErrorView view;
        view.SetMessageCursor(&cursor_);
        EXPECT_EQ(cursor_.Window(), &view);
        cursor_.Refresh(); // repaints through the view
    }
    EXPECT_EQ(cursor_.Window(), nullptr);
}

TEST(EmptyDoc, OpensWithoutReadingAFileAndTakesThePathAsItsTitle)
{
    CEmptyDoc document;
    const std::string missing = "/nonexistent/folder/Output";
    EXPECT_TRUE(document.OnOpenDocument(missing));
    document.SetPathName("Output");
    EXPECT_EQ(document.GetTitle(), "Output");
    // The name given to SetPathName becomes the title, while the path stays empty.
    EXPECT_EQ(document.GetPathName(), "");
}

} // namespace
} // namespace dormant

namespace dormant {
namespace {

class TestOutputTemplate : public OutputTemplate {
public:
    std::pair<QWidget*, CErrorView*> OpenDocument(std::string_view title) override
    {
        ++opened;
        auto* frame = new QWidget;
        // Closing the frame also deletes it, and the view goes with it as its child.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowTitle(QString::fromUtf8(title.data(), qsizetype(title.size())));
        auto* view = new CErrorView(frame);
        frame->show();
        return {frame, view};
    }
    int opened = 0;
};

TEST(OutputWindow, OpensOnceThroughTheTemplateAndClosesItsFrame)
{
    shell::CBuildMessageList list(10);
    OutputMessageCursor cursor;
    cursor.SetList(&list);
    TestOutputTemplate outputTemplate;
    cursor.ShowOutputWindow(outputTemplate);
    ASSERT_NE(cursor.OutputFrame(), nullptr);
    EXPECT_EQ(cursor.OutputFrame()->windowTitle(), "Output");
    EXPECT_NE(cursor.Window(), nullptr);

    cursor.OutputFrame()->showMinimized();
    cursor.ShowOutputWindow(outputTemplate); // the same frame, restored
    EXPECT_EQ(outputTemplate.opened, 1);
    EXPECT_FALSE(cursor.OutputFrame()->isMinimized());

    cursor.CloseOutputWindow();
    // Deletion on close is only posted as an event. No event loop runs here, so it is sent by hand
    // before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cursor.OutputFrame(), nullptr);
    EXPECT_EQ(cursor.Window(), nullptr);
}

} // namespace
} // namespace dormant
