#include "editor/clipboard_text.h"
#include "editor/code_page_936.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace editor {
namespace {

TEST(ClipboardTextTest, TextCrossesInUnicodeAndComesBackInCodePage936)
{
    CopyTextToClipboard("a\xD6\xD0\r\nb");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a中\r\nb"));
    std::string text;
    ASSERT_TRUE(PasteTextFromClipboard(text));
    EXPECT_EQ(text, "a\xD6\xD0\r\nb");
    EXPECT_TRUE(IsClipboardTextAvailable());
}

TEST(ClipboardTextTest, LineFeedsAloneBecomeBreaks)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    for (const Case& c : {Case{"a\nb\n", "a\r\nb\r\n"}, Case{"a\r\nb", "a\r\nb"}, Case{"\n\r", "\r\n\r"},
                          Case{"\xF0\x9F\x98\x80!", "?!"}}) {
        QMimeData data;
        data.setText(QString::fromUtf8(c.utf8));
        EXPECT_EQ(TextFromMimeData(data), c.bytes) << c.utf8;
    }
    QMimeData none;
    none.setData("image/png", "x");
    EXPECT_EQ(TextFromMimeData(none), std::nullopt);
}

TEST(ClipboardTextTest, AnEmptyClipboardHasNoText)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(IsClipboardTextAvailable());
    std::string text = "kept";
    EXPECT_FALSE(PasteTextFromClipboard(text));
    EXPECT_EQ(text, "kept");
}

TEST(CodePage936Test, BytesWithoutACharacterDecodeToAReplacement)
{
    EXPECT_EQ(DecodeCodePage936("\xD6\xD0x"), QString::fromUtf8("中x"));
    EXPECT_EQ(DecodeCodePage936("x\xD6"), QString::fromUtf8("x\xEF\xBF\xBD"));
    EXPECT_EQ(EncodeCodePage936(QString::fromUtf8("中x")), "\xD6\xD0x");
}

} // namespace
} // namespace editor
