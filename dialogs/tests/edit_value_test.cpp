/*
 * Checks the prompt's loop with a scripted runner in place of the dialog, and the dialog's choice
 * of field and height by building it without showing it.
 */
#include "dialogs/edit_value.h"
#include "dialogs/edit_value_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using namespace shell;

TEST(EditValueTest, RequiredValueBringsTheDialogBackUntilTyped)
{
    struct Case {
        bool required;
        std::vector<std::optional<std::string>> edits;
        bool answer;
        std::string valueAfter;
        size_t runs;
    };
    // Each row lists the answers played back in turn: an empty string is an accepted empty field,
    // nullopt a Cancel. In the first row two empty answers bring the dialog back twice and the
    // third run yields "typed"; in the second the Cancel after an empty answer leaves "start".
    const Case cases[] = {
        {true, {"", "", "typed"}, true, "typed", 3},
        {true, {"", std::nullopt}, false, "start", 2},
        {false, {""}, true, "", 1},
        {false, {std::nullopt}, false, "start", 1},
    };
    for (const Case& c : cases) {
        std::vector<EditValueRequest> requests;
        auto previous = SetEditValueRunner([&](const EditValueRequest& request) {
            requests.push_back(request);
            // The request was recorded just before, so the first run sees a size of 1 and takes
            // edits[0].
            return c.edits[requests.size() - 1];
        });
        std::string value = "start";
        EXPECT_EQ(PromptEditValue("Rename", value, c.required, 2), c.answer);
        EXPECT_EQ(value, c.valueAfter);
        ASSERT_EQ(requests.size(), c.runs);
        EXPECT_EQ(requests[0].title, "Rename");
        EXPECT_EQ(requests[0].value, "start");
        EXPECT_EQ(requests[0].mode, 2);
        // The runner refers to this round's locals, so it has to be replaced before they go out of
        // scope.
        SetEditValueRunner(std::move(previous));
    }
}

TEST(EditValueTest, ModeChoosesTheFieldAndItsHeight)
{
    EditValueDialog line(nullptr, {"Name", "abc", 0});
    EXPECT_EQ(line.windowTitle(), "Name");
    // The dialog is never shown, so isVisible would be false for both fields; isHidden tells the
    // one hidden on purpose.
    EXPECT_TRUE(line.LinesField()->isHidden());
    EXPECT_FALSE(line.LinesField()->isEnabled());
    EXPECT_FALSE(line.LineField()->isHidden());
    EXPECT_EQ(line.Value(), "abc");

    EditValueDialog one(nullptr, {"", "x", 1});
    EXPECT_EQ(one.windowTitle(), "Edit");
    EXPECT_TRUE(one.LineField()->isHidden());
    EXPECT_FALSE(one.LineField()->isEnabled());
    EXPECT_EQ(one.Value(), "x");

    EditValueDialog four(nullptr, {"", "a\nb", 4});
    const int lineHeight = QFontMetrics(four.LinesField()->font()).lineSpacing();
    // Both dialogs have the same margins, which cancel out and leave the three lines that four has
    // more than one.
    EXPECT_EQ(four.LinesField()->height() - one.LinesField()->height(), 3 * lineHeight);
    four.LinesField()->setPlainText("changed");
    EXPECT_EQ(four.Value(), "changed");
}

} // namespace
