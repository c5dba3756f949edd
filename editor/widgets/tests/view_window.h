// An editor view shown offscreen over a document opened from a text, with
// hosts that record what the view asked of the frame and the debugger.
#pragma once

#include "testsupport/test_folders.h"
#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/edit_view.h"
#include "editor/keyword_hash.h"
#include "editor/view_environment.h"

#include "platform/temporary_folder.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor::testing {

using Lines = std::vector<std::string>;

// A count of 2 gives "line0\r\nline1\r\n": numbering starts at 0 and the last line is terminated
// as well.
inline std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line" + std::to_string(i) + "\r\n";
    return text;
}

// Calls are appended in the order they arrive and nothing here clears them, so a test that cares
// about one action has to clear the lists or look at the last entry.
class RecordingFrame : public ViewFrameHost {
public:
    struct Tip {
        std::string text;
        int x;
        int y;
    };
    std::vector<CellPosition> caretPositions;
    std::vector<Tip> tips;
    int hidden = 0;
    std::vector<int> commands;

    // The host call passes the column first, but CellPosition holds the line first.
    void ShowCaretPosition(int column, int line) override { caretPositions.push_back({line, column}); }
    void ShowTitleTip(std::string_view text, int x, int y) override { tips.push_back({std::string(text), x, y}); }
    void HideTitleTip() override { ++hidden; }
    void RunFrameCommand(int id) override { commands.push_back(id); }
};

// Answers with whatever the test put in the public fields, regardless of the arguments.
class StoppedDebugger : public EditDebugger {
public:
    bool statementFlag = false;
    std::string tip;
    bool StatementFlag() override { return statementFlag; }
    std::string DescribeSymbolAtCursor(std::string_view, std::string_view, int) override { return tip; }
};

// The cell of the fixed font, as the frame forms it.
inline CellSize FixedFontCell()
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return {metrics.horizontalAdvance(QLatin1Char('M')) + 1, metrics.height()};
}

struct ViewWindow {
    explicit ViewWindow(std::string_view text, const std::string& name = "t.asm", QSize size = {480, 320})
        : document(set)
    {
        // A failed open is recorded as a test failure, but construction goes on and the view is
        // still shown.
        EXPECT_TRUE(document.OnOpenDocument(folder.Write(name, text).string()));
        environment.SetFrame(&frame);
        environment.SetDebugger(&debugger);
        view.resize(size);
        view.show();
        Focus();
    }

    void Focus()
    {
        view.activateWindow();
        view.setFocus();
        // Activation is asynchronous; without the wait, key events or focus checks could come too
        // early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    // Returns copies, so a result taken before an edit can be compared with the text after it.
    Lines Texts() const
    {
        Lines texts;
        for (int i = 0; i < document.LineCount(); ++i)
            texts.emplace_back(document.Line(i).text);
        return texts;
    }
    QWidget* Viewport() const { return view.viewport(); }
    QPoint At(CellPosition cell) const { return view.PointOf(cell); }
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, modifiers, point);
    }
    // The view as a person would see it.
    QImage Grab() { return view.viewport()->grab().toImage(); }

    // The order of these members matters: document is built from set, and view from document and
    // environment, so each must come after what it uses. Destruction runs in reverse, which takes
    // the view down before the document, the environment and the hosts.
    platform::TemporaryFolder folder;
    DocumentSet set;
    CMEditDoc document;
    RecordingFrame frame;
    StoppedDebugger debugger;
    ViewEnvironment environment{BuildKeywordHash(), FixedFontCell()};
    EditView view{document, environment};
};

inline void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QString::fromUtf8(testsupport::kScreenshotDir);
    QDir().mkpath(folder);
    // Handles pending layout and paint events first, so the picture shows the window's current
    // state.
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace editor::testing
