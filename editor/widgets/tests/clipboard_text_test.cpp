/*
 * Checks how text crosses the clipboard and drag data: Unicode outside, the document's bytes
 * inside. The tests share the application's one clipboard, so each sets or clears it before
 * reading. The last test covers the code page 936 conversion on its own.
 */
#include "editor/clipboard_text.h"
#include "editor/code_page_936.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace editor {
namespace {

TEST(ClipboardTextTest, TextLeavesInUnicodeWithLineFeedsAndComesBackInTheDocumentsEncoding)
{
    // D6 D0 is one character in code page 936. Both CR LF and a lone CR leave as a line feed.
    CopyTextToClipboard("a\xD6\xD0\r\nb\rc", TextEncoding::CodePage936);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a中\nb\nc"));
    std::string text;
    ASSERT_TRUE(PasteTextFromClipboard(text, TextEncoding::CodePage936));
    EXPECT_EQ(text, "a\xD6\xD0\nb\nc");
    ASSERT_TRUE(PasteTextFromClipboard(text, TextEncoding::Utf8));
    EXPECT_EQ(text, "a\xE4\xB8\xAD\nb\nc");
    EXPECT_TRUE(IsClipboardTextAvailable());

    // The literal is split because the e would otherwise be read as a further hex digit of \x9F.
    CopyTextToClipboard("; gr\xC3\xBC\xC3\x9F" "e", TextEncoding::Utf8);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("; grüße"));
}

TEST(ClipboardTextTest, DroppedTextKeepsItsLineEndsAndLosesWhatCodePage936Lacks)
{
    struct Case {
        const char* utf8;
        TextEncoding encoding;
        std::string bytes;
    };
    for (const Case& c : {Case{"a\nb\r\n", TextEncoding::CodePage936, "a\nb\r\n"},
                          Case{"\xF0\x9F\x98\x80!", TextEncoding::CodePage936, "?!"},
                          Case{"\xF0\x9F\x98\x80!", TextEncoding::Utf8, "\xF0\x9F\x98\x80!"}}) {
        QMimeData data;
        data.setText(QString::fromUtf8(c.utf8));
        EXPECT_EQ(TextFromMimeData(data, c.encoding), c.bytes) << c.utf8;
    }
    QMimeData none;
    none.setData("image/png", "x");
    EXPECT_EQ(TextFromMimeData(none, TextEncoding::Utf8), std::nullopt);
}

TEST(ClipboardTextTest, AnEmptyClipboardHasNoText)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(IsClipboardTextAvailable());
    std::string text = "kept";
    // A failed paste must leave the caller's string alone.
    EXPECT_FALSE(PasteTextFromClipboard(text, TextEncoding::CodePage936));
    EXPECT_EQ(text, "kept");
}

TEST(CodePage936Test, BytesWithoutACharacterDecodeToAReplacement)
{
    EXPECT_EQ(DecodeCodePage936("\xD6\xD0x"), QString::fromUtf8("中x"));
    // A lead byte at the end of the input has no partner and becomes U+FFFD.
    EXPECT_EQ(DecodeCodePage936("x\xD6"), QString::fromUtf8("x\xEF\xBF\xBD"));
    EXPECT_EQ(EncodeCodePage936(QString::fromUtf8("中x")), "\xD6\xD0x");
}

} // namespace
} // namespace editor
