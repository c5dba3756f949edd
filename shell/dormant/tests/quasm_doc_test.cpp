// CQuasmDoc (a CViewDoc) with its CQuasmView: the file is the first view's
// raw text, read in the file's encoding and written back in it with CR LF
// line ends; an open or save that cannot be done says so and changes
// nothing.
#include "dormant/message_edit_view.h"
#include "dormant/view_doc.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

namespace dormant {
namespace {

namespace fs = std::filesystem;

// The view's text as it holds it (a non-breaking space stays one), lines by LF.
QString Shown(const CQuasmView& view)
{
    // The raw text is used because toPlainText would turn a non-breaking space into an ordinary
    // one. It separates paragraphs by U+2029, which is replaced here by LF.
    return view.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

class QuasmDocTest : public testing::Test {
protected:
    std::unique_ptr<CQuasmView> MakeView()
    {
        // The host is left empty, so these views run without caret or change callbacks. The title
        // is set because a change shows as a star added to it.
        std::unique_ptr<CQuasmView> view(MakeQuasmView(8, 16, {}));
        view->setWindowTitle("demo.asm");
        return view;
    }

    platform::TemporaryFolder folder;
    platform::ScopedRecordingPresenter messages;
};

TEST_F(QuasmDocTest, TheFileIsTheFirstViewsRawTextInItsOwnEncoding)
{
    struct Case {
        std::string bytes;
        QString shown;
        std::string saved;
    };
    // The same character U+4E2D comes as E4 B8 AD in the UTF-8 file and as D6 D0 in the CP936 one,
    // and is saved in the bytes it came in. LF and a lone CR both count as line ends and are saved
    // as CR LF; a last line without an end does not gain one.
    const std::vector<Case> cases = {
        {"CHIP TQ40K12S\r\n; \xE4\xB8\xAD\xC2\xA0UTF-8\r\nlast", QString::fromUtf8("CHIP TQ40K12S\n; \u4E2D\u00A0UTF-8\nlast"),
         "CHIP TQ40K12S\r\n; \xE4\xB8\xAD\xC2\xA0UTF-8\r\nlast"},
        {"; \xD6\xD0 CP936\nNOP\n", QString::fromUtf8("; \u4E2D CP936\nNOP\n"), "; \xD6\xD0 CP936\r\nNOP\r\n"},
        {"one\rtwo\r\n", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CQuasmDoc document;
        const auto first = MakeView();
        const auto second = MakeView();
        // The order of adding decides which view is the first: this one takes the text, and the
        // second stays empty.
        document.AddView(*first);
        document.AddView(*second);
        ASSERT_TRUE(document.OnOpenDocument(folder.Write("in.asm", c.bytes)));
        EXPECT_EQ(Shown(*first), c.shown);
        EXPECT_EQ(first->windowTitle(), "demo.asm") << "reading is no change";
        EXPECT_EQ(Shown(*second), "");
        ASSERT_TRUE(document.OnSaveDocument(folder / "out.asm"));
        EXPECT_EQ(folder.Read("out.asm"), c.saved);
    }
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(QuasmDocTest, WhatIsTypedIsSaved)
{
    CQuasmDoc document;
    const auto view = MakeView();
    document.AddView(*view);
    ASSERT_TRUE(document.OnOpenDocument(folder.Write("in.asm", "NOP\r\n")));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // The typing lands before NOP, as the caret stands at the start of the text after opening.
    QTest::keyClicks(view.get(), "; ");
    EXPECT_EQ(view->windowTitle(), "demo.asm *");
    ASSERT_TRUE(document.OnSaveDocument(folder / "in.asm"));
    EXPECT_EQ(folder.Read("in.asm"), "; NOP\r\n");
}

TEST_F(QuasmDocTest, AFileThatCannotBeReadOrWrittenChangesNothing)
{
    CQuasmDoc document;
    const fs::path text = folder.Write("in.asm", "NOP\r\n");
    // Without a view there is nowhere to put or take the text, so both calls return false, show no
    // box and create no file.
    EXPECT_FALSE(document.OnOpenDocument(text)) << "no view to take it";
    EXPECT_FALSE(document.OnSaveDocument(folder / "out.asm"));
    EXPECT_FALSE(fs::exists(folder / "out.asm"));
    EXPECT_TRUE(messages->Messages().empty());

    const auto view = MakeView();
    document.AddView(*view);
    ASSERT_TRUE(document.OnOpenDocument(text));
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would wait for ever; it
    // has to be refused with the same message as a missing file.
    const fs::path fifo = folder / "pipe.asm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO, a missing file and a folder fail alike. The messages are cleared for each, so the
    // comparison sees one box at a time, and the view must still show the text opened before.
    for (const fs::path& unreadable : {fifo, folder / "missing.asm", folder.Path()}) {
        messages->Clear();
        EXPECT_FALSE(document.OnOpenDocument(unreadable));
        EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Failed to open file (" + unreadable.string() + ")."});
        EXPECT_EQ(Shown(*view), "NOP\n");
    }

    const fs::path kept = folder.Write("kept.asm", "old\r\n");
    // This replaces the whole mode: the file can still be read for the check below, but no longer
    // written.
    fs::permissions(kept, fs::perms::owner_read);
    messages->Clear();
    EXPECT_FALSE(document.OnSaveDocument(kept));
    EXPECT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(folder.Read("kept.asm"), "old\r\n");

    // With its view removed the document is back in its first state, and a file that opened before
    // is refused again.
    document.RemoveView(*view);
    EXPECT_FALSE(document.OnOpenDocument(text));
}

} // namespace
} // namespace dormant
