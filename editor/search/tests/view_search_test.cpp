// The dialogs' steps on a view: Find Next with its end message, Mark All,
// Replace and Replace All with their undo.
#include "editor/view_search.h"

#include "editor/edit_line.h"
#include "view_fixture.h"

#include "platform/recording_presenter.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using testing::Lines;
using testing::Viewing;
using Message = platform::RecordingPresenter::Message;

TEST(ViewSearchTest, FindNextSelectsEachMatchThenSaysItHasFinished)
{
    platform::ScopedRecordingPresenter messages;
    Viewing v("a x\r\nb x\r\nc x");
    v.view.PlaceCaret({1, 0});
    ViewSearch search(v.view);
    std::vector<TextRange> selected;
    while (search.FindNext("x", {})) {
        selected.push_back(v.view.Buffer().SelectionRange());
        // Stops a search that keeps going round, which would otherwise loop here for ever.
        ASSERT_LT(selected.size(), 10u);
    }
    EXPECT_EQ(selected, (std::vector<TextRange>{{{1, 2}, {1, 3}}, {{2, 2}, {2, 3}}, {{0, 2}, {0, 3}}}));
    EXPECT_EQ(messages->Messages(),
              (std::vector<Message>{{"Finished searching find 'x'", "Varlo Tools", platform::kMsgIconWarning}}));
    EXPECT_TRUE(search.FindNext("x", {})) << "after the message the search starts anew";
}

TEST(ViewSearchTest, InitialTextIsTheOneLineSelectionOrTheWordAtTheCaret)
{
    Viewing v("\tmov a,#5\r\nnext");
    // PlaceCaret takes a display column, in which the tab counts as several cells, so 10 lies in
    // mov. SetSelection below takes byte columns: there the tab is one byte, and 5 to 8 is "a,#".
    v.view.PlaceCaret({0, 10});
    EXPECT_EQ(InitialSearchText(v.view), "mov");
    v.view.Buffer().SetSelection({0, 5}, {0, 8});
    EXPECT_EQ(InitialSearchText(v.view), "a,#");
    v.view.Buffer().SetSelection({0, 5}, {1, 2});
    EXPECT_EQ(InitialSearchText(v.view), "next") << "across lines: the word at the caret";
}

TEST(ViewSearchTest, MarkAllBookmarksEveryLineWithAMatchAndKeepsOthers)
{
    platform::ScopedRecordingPresenter messages;
    Viewing v("zz\r\nnone\r\nazz\r\nkept");
    // A bookmark on a line without a match, set beforehand, to show that MarkAll only adds marks.
    v.document.SetLineFlags(3, kLineBookmark);
    ViewSearch search(v.view);
    EXPECT_TRUE(search.MarkAll("ZZ", {}));
    std::vector<bool> marked;
    for (int i = 0; i < 4; ++i)
        marked.push_back((v.document.Line(i).flags & kLineBookmark) != 0);
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true, true}));

    EXPECT_FALSE(search.MarkAll("qq", {}));
    // The only message is the one for qq; the successful MarkAll before it showed none.
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Cannot find the string 'qq'"});
}

TEST(ViewSearchTest, ReplaceAllIsOneUndoStepThatPutsBackTheTextAsTyped)
{
    platform::ScopedRecordingPresenter messages;
    Viewing v("Foo foo FOO");
    ViewSearch search(v.view);
    EXPECT_EQ(search.ReplaceAll("foo", "bar", {}), 3);
    EXPECT_EQ(v.Texts(), Lines{"bar bar bar"});
    v.view.Buffer().Undo();
    // Undo puts back the search text as it was typed, not the case found in the document: Foo and
    // FOO both return as foo. One call takes back all three replacements.
    EXPECT_EQ(v.Texts(), Lines{"foo foo foo"});
    v.view.Buffer().Redo();
    EXPECT_EQ(v.Texts(), Lines{"bar bar bar"});
    EXPECT_TRUE(messages->Messages().empty());
}

// The caret in the middle of the only line: both matches, before and after it.
TEST(ViewSearchTest, FromTheMiddleOfALineEveryMatchIsFoundAndReplaced)
{
    platform::ScopedRecordingPresenter messages;
    Viewing v("foo foo");
    // Column 3 is the end of the first foo, so the second is found first and the first only after
    // the wrap.
    v.view.PlaceCaret({0, 3});
    ViewSearch search(v.view);
    std::vector<TextRange> selected;
    while (search.FindNext("foo", {}))
        selected.push_back(v.view.Buffer().SelectionRange());
    EXPECT_EQ(selected, (std::vector<TextRange>{{{0, 4}, {0, 7}}, {{0, 0}, {0, 3}}}));

    // The last search left the first foo selected. Clearing that and placing the caret again makes
    // ReplaceAll start from mid-line too.
    v.view.Buffer().ClearSelection();
    v.view.PlaceCaret({0, 3});
    EXPECT_EQ(search.ReplaceAll("foo", "bar", {}), 2);
    EXPECT_EQ(v.Texts(), Lines{"bar bar"});
    // This message comes from the FindNext loop; ReplaceAll, having replaced something, adds none.
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Finished searching find 'foo'"});
}

TEST(ViewSearchTest, ReplaceTakesTheSelectedMatchAndSelectsTheNext)
{
    platform::ScopedRecordingPresenter messages;
    Viewing v("x1 x2\r\nx3");
    ViewSearch search(v.view);
    ASSERT_TRUE(search.Replace("x", "yy", {})) << "the first step only finds";
    EXPECT_EQ(v.view.Buffer().SelectionRange(), (TextRange{{0, 0}, {0, 1}}));
    // Now a match is selected, so it is replaced. The longer text moves the next x from column 3
    // to 4, where it gets selected.
    ASSERT_TRUE(search.Replace("x", "yy", {}));
    EXPECT_EQ(v.Texts(), (Lines{"yy1 x2", "x3"}));
    EXPECT_EQ(v.view.Buffer().SelectionRange(), (TextRange{{0, 4}, {0, 5}}));
    ASSERT_TRUE(search.Replace("x", "yy", {}));
    // False means that no further match was found, not that nothing was done: this call still
    // turns x3 into yy3.
    EXPECT_FALSE(search.Replace("x", "yy", {}));
    EXPECT_EQ(v.Texts(), (Lines{"yy1 yy2", "yy3"}));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Finished searching find 'x'"});
}

} // namespace
} // namespace editor
