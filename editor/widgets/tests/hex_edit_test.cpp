/*
 * Checks a line edit that keeps only hex digits of what is typed and shows them in upper case. Key
 * events go straight to the widget and the result is read back from text(). Editing keys, Return,
 * paste and undo have to work as in a plain QLineEdit, and a rejected character must not travel on
 * to the parent widget.
 */
#include "editor/hex_edit.h"

#include "testsupport/screenshots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace editor {
namespace {

// Key presses that type each character, also those no key name stands for.
void Type(QWidget& widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST(HexEditTest, TypedCharactersOtherThanHexDigitsAreDropped)
{
    struct Case {
        QString typed;
        QString shown;
    };
    // In "agx F1" the g, the x and the space go, and a becomes A. The last literal is split before
    // b because a \x escape takes in every hex digit that follows it.
    const Case cases[] = {
        {QStringLiteral("agx F1"), QStringLiteral("AF1")},
        {QStringLiteral("0123456789abcdefABCDEF"), QStringLiteral("0123456789ABCDEFABCDEF")},
        {QStringLiteral("-+$#.h"), QString()},
        // Digits of other scripts and the full-width letters are not hex.
        {QString::fromUtf8("\xD9\xA3\xEF\xBC\xA1" "b"), QStringLiteral("B")},
    };
    for (const Case& c : cases) {
        CHexEdit edit;
        Type(edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown) << c.typed.toStdString();
    }
}

TEST(HexEditTest, EditingKeysAndShortcutsKeepTheirJobs)
{
    CHexEdit edit;
    QSignalSpy entered(&edit, &QLineEdit::returnPressed);
    QTest::keyClicks(&edit, "1a2");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);
    // Backspace left "1A" and Left put the caret between the two, so the f lands in the middle.
    QTest::keyClicks(&edit, "f");
    EXPECT_EQ(edit.text(), "1FA");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);

    // Pasting is not filtered: only typed characters are.
    QGuiApplication::clipboard()->setText("xyz");
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "xyz");
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "1FA");
}

TEST(HexEditTest, ADroppedCharacterDoesNotReachTheParent)
{
    QWidget parent;
    // Declared after its parent, the edit is destroyed first and leaves the parent's children; in
    // the other order the parent would delete a stack object.
    CHexEdit edit(&parent);
    struct Watcher : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Qt passes a key press that a widget ignores on to its parent, so a count above zero
            // means the edit let one through.
            keys += event->type() == QEvent::KeyPress;
            return false;
        }
    } watcher;
    parent.installEventFilter(&watcher);
    QTest::keyClicks(&edit, "zq");
    EXPECT_EQ(watcher.keys, 0);
    edit.setText("1FF0");
    parent.resize(160, 40);
    edit.setGeometry(8, 8, 144, edit.sizeHint().height());
    EXPECT_TRUE(testsupport::SaveScreenshot(parent, "hex_edit"));
}

} // namespace
} // namespace editor
