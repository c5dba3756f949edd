// The output pane's codes: numbering and its limit, the Log and ring
// trimming, the lone empty line, and stepping through messages.
#include "editor/output_pane.h"

#include "editor/cmedit_view.h"
#include "editor/edit_line.h"
#include "editor/keyword_hash.h"
#include "editor/view_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor {
namespace {

using Lines = std::vector<std::string>;

// Copies the texts into strings of its own, so a result stays valid when the pane changes later. A
// pane without content gives one empty string, not an empty list.
Lines PaneLines(const OutputPane& pane)
{
    Lines lines;
    for (int i = 0; i < pane.Document().LineCount(); ++i)
        lines.emplace_back(pane.Document().Line(i).text);
    return lines;
}

// The message number of each line, in the same order as PaneLines; 0 marks a plain line.
std::vector<int> Numbers(const OutputPane& pane)
{
    std::vector<int> numbers;
    for (int i = 0; i < pane.Document().LineCount(); ++i)
        numbers.push_back(pane.Document().Line(i).number);
    return numbers;
}

struct Located {
    std::string file;
    int line;
    bool operator==(const Located&) const = default;
};

TEST(OutputPaneTest, ALocatedMessageIsNumberedAndRecordedUntilTheLimit)
{
    std::vector<Located> recorded;
    // The callback answers whether the entry was taken. It tests the size after adding, so a 256th
    // call would leave 256 entries behind; finding 255 later shows that the pane did not call it
    // at all past its limit.
    OutputPane pane(1, 255, {}, [&](std::string_view file, int line) {
        recorded.push_back({std::string(file), line});
        return recorded.size() <= 255;
    });
    pane.AppendLocated("error A0012: syntax error.", "a.asm", 12);
    EXPECT_EQ(PaneLines(pane), Lines{"a.asm(12): error A0012: syntax error."}) << "the lone empty line went";
    EXPECT_EQ(Numbers(pane), std::vector<int>{1});
    EXPECT_EQ(recorded, (std::vector<Located>{{"a.asm", 12}}));

    // With the message above this makes 256 attempts, one more than the limit.
    for (int i = 1; i < 256; ++i)
        pane.AppendLocated("error A0012: syntax error.", "a.asm", 12);
    EXPECT_EQ(pane.Document().LineCount(), 255);
    EXPECT_EQ(pane.MessageCounter(), 255);
    EXPECT_EQ(recorded.size(), 255u) << "a message past the limit is not recorded either";

    pane.AppendLocated("Compile ...", "", 0);
    EXPECT_EQ(PaneLines(pane).back(), "Compile ...") << "without a file a plain line, past the limit too";
    EXPECT_EQ(Numbers(pane).back(), 0);
}

// A warning's message is numbered, recorded and shown as the errors' are,
// and painted apart from them.
TEST(OutputPaneTest, AWarningsMessageIsPaintedApartFromTheErrors)
{
    EditorKeywordHash keywords({});
    ViewEnvironment environment(keywords);
    std::vector<Located> recorded;
    OutputPane pane(1, 255, {}, [&](std::string_view file, int line) {
        recorded.push_back({std::string(file), line});
        return true;
    });
    CMEditView view(pane.Document(), environment);
    view.ServeOutputPane(pane);
    view.Layout(400, 160);
    // The flag is the only thing that marks this message as a warning. Its text says "error" like
    // the other one, so the colour cannot come from the wording.
    pane.AppendLocated("error A0060: too many codes here, please check it.", "a.asm", 7, kLineWarning);
    pane.AppendLocated("error A0012: syntax error.", "a.asm", 9);
    EXPECT_EQ(PaneLines(pane), (Lines{"a.asm(7): error A0060: too many codes here, please check it.",
                                      "a.asm(9): error A0012: syntax error."}));
    EXPECT_EQ(Numbers(pane), (std::vector<int>{1, 2}));
    EXPECT_EQ(recorded, (std::vector<Located>{{"a.asm", 7}, {"a.asm", 9}}));
    // A pane line is one run and its padding has the same class, so the padding class is enough to
    // tell the colour of the line.
    EXPECT_EQ(view.PaintLine(0).colours.paddingClass, kClassNumber);
    EXPECT_EQ(view.PaintLine(1).colours.paddingClass, kClassString);
}

TEST(OutputPaneTest, AFullListDropsTheMessageSoLinesAndEntriesStayInStep)
{
    // The callback refuses the first message already, far below the limit of 255. The pane then
    // adds no line and does not count the message, and the lone empty line stays.
    OutputPane pane(1, 255, {}, [](std::string_view, int) { return false; });
    pane.AppendLocated("x", "a.asm", 1);
    EXPECT_EQ(PaneLines(pane), Lines{""});
    EXPECT_EQ(pane.MessageCounter(), 0);
}

TEST(OutputPaneTest, PanesWithoutMessagesTakeNoNumberedLines)
{
    // With a limit of 0 the numbered line is dropped without a trace, while the plain one is added
    // and takes the place of the lone empty line.
    OutputPane pane(1, 0);
    pane.AppendNumbered("x");
    pane.AppendPlain("y");
    EXPECT_EQ(PaneLines(pane), Lines{"y"});
}

TEST(OutputPaneTest, LogTextExtendsTheLastLineAndSplitsAtEveryLineEnd)
{
    struct Case {
        std::vector<std::string> texts;
        Lines expected;
    };
    // "\r\n" is one line end, and "\r" or "\n" alone is one as well. An end at the close of the
    // text leaves an empty last line, ready for the next piece. An empty first piece changes
    // nothing, so "x" lands in the lone empty line.
    const std::vector<Case> cases{
        {{"abc", "def\nghi"}, {"abcdef", "ghi"}},
        {{"a\r\nb\rc\n"}, {"a", "b", "c", ""}},
        {{"", "x"}, {"x"}},
    };
    for (const Case& c : cases) {
        OutputPane pane(8, 0);
        for (const std::string& text : c.texts)
            pane.AppendLog(text);
        EXPECT_EQ(PaneLines(pane), c.expected) << c.texts.front();
    }
}

TEST(OutputPaneTest, TheLogKeeps999LinesAndTheRing1000)
{
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "line " + std::to_string(i) + "\n";
    text.pop_back();
    OutputPane log(8, 0);
    log.AppendLog(text);
    EXPECT_EQ(log.Document().LineCount(), OutputPane::kLogLines);
    EXPECT_EQ(PaneLines(log).back(), "line 1499");

    OutputPane ring(1, 0);
    for (int i = 0; i < 1500; ++i)
        ring.AppendRing("line " + std::to_string(i));
    EXPECT_EQ(ring.Document().LineCount(), OutputPane::kRingLines);
    // Of 1500 lines the last 1000 stay, so the first one left is 1500 - 1000 = 500.
    EXPECT_EQ(PaneLines(ring).front(), "line 500");
}

TEST(OutputPaneTest, ReplacingAndClearingStartAfresh)
{
    std::vector<int> shown;
    OutputPane pane(1, 255, [&](int number) { shown.push_back(number); });
    pane.AppendNumbered("one");
    ASSERT_TRUE(pane.NextMessage());
    pane.ReplaceContent("a\nb");
    EXPECT_EQ(PaneLines(pane), (Lines{"a", "b"}));
    EXPECT_EQ(pane.CurrentMessageLine(), -1);
    EXPECT_EQ(pane.MessageCounter(), 0);
    pane.ReplaceContent("");
    EXPECT_EQ(PaneLines(pane), (Lines{"a", "b"})) << "an empty text is ignored";
    pane.Clear();
    EXPECT_EQ(PaneLines(pane), Lines{""});
}

TEST(OutputPaneTest, NextAndPreviousWalkTheNumberedLines)
{
    std::vector<int> shown;
    OutputPane pane(1, 255, [&](int number) { shown.push_back(number); });
    EXPECT_FALSE(pane.PrevMessage()) << "before any next";
    pane.AppendPlain("head");
    pane.AppendNumbered("m1");
    pane.AppendPlain("between");
    pane.AppendNumbered("m2");
    pane.AppendPlain("tail");

    EXPECT_EQ(pane.NextMessage(), 1);
    EXPECT_EQ(pane.NextMessage(), 3);
    // Stepping does not wrap round at either end. A step that finds nothing keeps the current
    // message and does not call the callback, which is why shown holds three numbers after five
    // steps.
    EXPECT_EQ(pane.NextMessage(), std::nullopt) << "the last numbered line is current";
    EXPECT_EQ(pane.CurrentMessageLine(), 3);
    EXPECT_EQ(pane.PrevMessage(), 1);
    EXPECT_EQ(pane.PrevMessage(), std::nullopt);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1}));

    EXPECT_FALSE(pane.ChooseLine(2)) << "a plain line";
    EXPECT_TRUE(pane.ChooseLine(3));
    pane.ForgetCurrentMessage();
    EXPECT_EQ(pane.NextMessage(), 1) << "after a tab change from the top";

    // This pane has neither a callback nor room for numbered lines.
    OutputPane debug(1, 0);
    debug.AppendPlain("x");
    EXPECT_EQ(debug.NextMessage(), std::nullopt) << "no go-to, no step";
}

TEST(OutputPaneTest, AViewInPaneModeIsReadOnlyAndADoubleClickShowsAMessage)
{
    EditorKeywordHash keywords({});
    ViewEnvironment environment(keywords);
    std::vector<int> shown;
    OutputPane pane(1, 255, [&](int number) { shown.push_back(number); });
    // The view works on the document that the pane owns, so the pane is declared first and
    // outlives the view.
    CMEditView view(pane.Document(), environment);
    view.ServeOutputPane(pane);
    view.Layout(400, 160);
    pane.AppendPlain("plain");
    pane.AppendNumbered("message");
    EXPECT_FALSE(view.Editable());
    EXPECT_EQ(view.MarginWidth(), 0);
    EXPECT_EQ(view.PaintLine(1).colours.paddingClass, kClassString);

    // Rows are 16 pixels high, so 1 * 16 + 2 is just inside the second line. There is no margin,
    // and x = 4 falls in column 0.
    view.DoubleClick(4, 1 * 16 + 2);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(view.Caret(), (CellPosition{1, 0}));

    view.DoubleClick(20, 2);
    EXPECT_EQ(shown, std::vector<int>{1}) << "a plain line leads nowhere";
    EXPECT_EQ(view.Caret(), (CellPosition{0, 2}));
    EXPECT_EQ(pane.CurrentMessageLine(), 1);

    pane.AppendNumbered("second");
    view.NextMessage();
    EXPECT_EQ(view.Caret(), (CellPosition{2, 0})) << "the step goes on from the current message";
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace editor
