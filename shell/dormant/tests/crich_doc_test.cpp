// CCrichDoc with its CCrichCntrItem objects: new and open clear the changed
// flag before anything else; each embedded object of an opened text is an
// item, and a saved document opens with the same text and items.
#include "dormant/crich_doc.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace dormant {
namespace {

namespace fs = std::filesystem;

// Each item's image name and whether its character stands for an object.
std::vector<std::pair<QString, bool>> ItemsOf(CCrichDoc& document)
{
    std::vector<std::pair<QString, bool>> items;
    for (const auto& item : document.Items()) {
        // Each item must lead back to the document it was taken from, so this is checked here for
        // each list a test asks for.
        EXPECT_EQ(&item->Document(), &document);
        // The item's position is used as an index into the text. Qt keeps an inline object such as
        // an image as the single character U+FFFC, so a position that no longer matches its
        // picture gives false in the pair.
        items.emplace_back(item->Name(),
                           document.Text().characterAt(item->Position()) == QChar::ObjectReplacementCharacter);
    }
    return items;
}

class CrichDocTest : public testing::Test {
protected:
    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
};

TEST_F(CrichDocTest, EachEmbeddedObjectIsAnItemAndASavedDocumentKeepsThem)
{
    CCrichDoc document;
    // Raised by hand, so that the zero checked after opening comes from OnOpenDocument and not
    // from a fresh document.
    document.SetChanged(1);
    const fs::path rich = folder.Write("notes.htm", "<html><body><p>Wave <img src=\"hello.png\"> then "
                                                    "<img src=\"beep.png\"><img src=\"hello.png\"></p>"
                                                    "<p>\xE4\xB8\xAD</p></body></html>");
    ASSERT_TRUE(document.OnOpenDocument(rich));
    EXPECT_EQ(document.Changed(), 0u);
    // The repeated hello.png is expected twice: items stand for places in the text, in text order,
    // and are not merged by image name.
    const std::vector<std::pair<QString, bool>> items = {{"hello.png", true}, {"beep.png", true}, {"hello.png", true}};
    EXPECT_EQ(ItemsOf(document), items);
    const QString text = document.Text().toPlainText();
    // The second paragraph begins after one LF, and its bytes E4 B8 AD must arrive as the single
    // character U+4E2D, so the file has to be read as UTF-8.
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("\n\u4E2D"))) << text.toStdString();

    ASSERT_TRUE(document.OnSaveDocument(folder / "saved.htm"));
    CCrichDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "saved.htm"));
    EXPECT_EQ(ItemsOf(reopened), items);
    EXPECT_EQ(reopened.Text().toPlainText(), text);
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(CrichDocTest, APlainTextOpensAsItStandsWithoutItems)
{
    CCrichDoc document;
    // Read as HTML, this text would lose its doubled spaces and line ends; here just CR LF turns
    // into LF.
    ASSERT_TRUE(document.OnOpenDocument(folder.Write("notes.txt", "a < b && c\r\n  two  spaces\r\n")));
    EXPECT_EQ(document.Text().toPlainText(), "a < b && c\n  two  spaces\n");
    EXPECT_TRUE(document.Items().empty());
}

TEST_F(CrichDocTest, NewAndAFailedOpenClearTheChangedFlagFirst)
{
    CCrichDoc document;
    ASSERT_TRUE(document.OnOpenDocument(folder.Write("notes.htm", "<p>kept <img src=\"a.png\"></p>")));
    document.SetChanged(1);
    const fs::path missing = folder / "missing.htm";
    EXPECT_FALSE(document.OnOpenDocument(missing));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Failed to open file (" + missing.string() + ")."});
    // The flag goes down although the open fails, so a caller cannot take a zero here as proof
    // that a file was loaded.
    EXPECT_EQ(document.Changed(), 0u);
    EXPECT_EQ(document.Items().size(), 1u) << "the text stays as it was";

    // Raised again because the failed open has already cleared it; otherwise the check after
    // OnNewDocument would prove nothing.
    document.SetChanged(1);
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.Changed(), 0u);
    EXPECT_TRUE(document.Text().isEmpty());
    EXPECT_TRUE(document.Items().empty());
}

} // namespace
} // namespace dormant
