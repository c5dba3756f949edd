/*
 * Runs the same tests on both editor views, CCrichView and CQuasmView: stepping through build
 * messages scrolls to the source line and places an icon, and typing reports the caret and marks
 * the title. The fixture hands each view a host whose callbacks record into the fixture, and sets
 * the message list on the view's own cursor.
 */
#include "testsupport/test_folders.h"
#include "dormant/message_edit_view.h"

#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace dormant {
namespace {

QString Lines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QString("line %1\n").arg(i);
    return text;
}

template <typename View> class MessageEditViewTest : public testing::Test {
protected:
    MessageEditViewTest() : list_(100)
    {
        list_.Add("demo.asm", 0, "Build started", shell::kMessagePlain);
        list_.Add("demo.asm", 60, "error A0012: syntax error.", shell::kMessageError);
        list_.Add("demo.asm", 3, "warning A0100: value truncated.", shell::kMessageWarning);
    }
    std::unique_ptr<View> MakeView()
    {
        // The callbacks write into the fixture, so the view must not outlive it; the tests keep it
        // in a local pointer.
        MessageEditHost host;
        host.showCaret = [this](int line, int column) { caret_ = {line, column}; };
        host.markModified = [this] { ++modified_; };
        std::unique_ptr<View> view;
        if constexpr (std::is_same_v<View, CCrichView>)
            view.reset(MakeCrichView(8, 16, host));
        else
            view.reset(MakeQuasmView(8, 16, host));
        // Loading comes with the callbacks already in place and must not count as a change; the
        // typing test checks that the counter is still 0.
        view->Load(Lines(100));
        view->setWindowTitle("demo.asm");
        view->resize(400, 300);
        view->MessageCursor().SetList(&list_);
        view->MessageCursor().Recount();
        view->show();
        // EXPECT is needed here because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }

    shell::CBuildMessageList list_;
    std::pair<int, int> caret_{0, 0};
    int modified_ = 0;
};

using Views = testing::Types<CCrichView, CQuasmView>;
TYPED_TEST_SUITE(MessageEditViewTest, Views);

TYPED_TEST(MessageEditViewTest, NextErrorBringsItsLineIntoViewWithTheIcon)
{
    auto view = this->MakeView();
    EXPECT_FALSE(view->IconTop());
    EXPECT_EQ(view->NavigationEnabled(), true);
    // The plain message that heads the list is passed over.
    view->NextError(); // line 60, out of view: it becomes the first line shown
    EXPECT_EQ(view->FirstVisibleLine(), 60);
    ASSERT_TRUE(view->IconTop());
    // The icon's top lies within the first line's height of 16, as that line is now the first
    // shown.
    EXPECT_LT(*view->IconTop(), 16);
    view->NextError(); // line 3: out of view again
    EXPECT_EQ(view->FirstVisibleLine(), 3);
    view->PreviousError(); // back to 60
    const int first = view->FirstVisibleLine();
    EXPECT_EQ(first, 60);
    std::filesystem::create_directories(testsupport::kScreenshotDir);
    view->grab().save(QString(testsupport::kScreenshotDir) + (std::is_same_v<TypeParam, CCrichView> ? "/crich-view.png"
                                                                                              : "/quasm-view.png"));
}

TYPED_TEST(MessageEditViewTest, TypingMarksTheTitleOnceAndReportsTheCaret)
{
    auto view = this->MakeView();
    EXPECT_EQ(this->modified_, 0);
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_End);
    EXPECT_EQ(this->caret_, (std::pair<int, int>{2, 7})); // after "line 2"
    QTest::keyClicks(view.get(), "ab");
    EXPECT_EQ(view->windowTitle(), "demo.asm *");
    // The host is told of both keystrokes, while the title gets a single star.
    EXPECT_EQ(this->modified_, 2);
    EXPECT_EQ(this->caret_, (std::pair<int, int>{2, 9}));
}

} // namespace
} // namespace dormant
