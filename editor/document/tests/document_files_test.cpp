/*
 * Tests opening and saving with real files in a temporary folder, comparing the bytes on disk, the
 * messages shown and the state of the document. Failures are brought about with permissions, file
 * size limits and a process without rights, so the errors come from the system itself. The
 * recording user interface takes its answers and file names from lists filled beforehand. A
 * refused open or a failed save must leave both the old file and the document as they were.
 */
#include "document_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace editor::testing {
namespace {

using Lines = std::vector<std::string>;

class DocumentFilesTest : public DocumentTest {};

TEST_F(DocumentFilesTest, OpenSplitsLinesAndSaveWritesCrLf)
{
    struct Case {
        std::string bytes;
        Lines lines;
        std::string saved;
    };
    // CR LF, a lone CR and a lone LF each end a line, and saving turns them all into CR LF. One
    // line end at the close of the file starts no further line, so "AB\r\n" is saved as "AB". An
    // empty file has one empty line and is saved as "\r\n".
    const Case cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
        {"AB\r\n", {"AB"}, "AB"},
        {"", {""}, "\r\n"},
        {"a\nb", {"a", "b"}, "a\r\nb"},
        {"AB\r\n\r\n", {"AB", ""}, "AB\r\n\r\n"}, // an empty last line survives
        {"\xB0\xA1\x80\xFF\r\n\xB0", {"\xB0\xA1\x80\xFF", "\xB0"}, "\xB0\xA1\x80\xFF\r\n\xB0"},
    };
    for (const Case& c : cases) {
        auto document = Open("t.asm", c.bytes);
        EXPECT_EQ(Texts(*document), c.lines);
        EXPECT_TRUE(document->OnSaveDocument(document->PathName()));
        EXPECT_EQ(Read("t.asm"), c.saved);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentFilesTest, OpenCarriesTheLexerState)
{
    auto document = Open("t.asm", "\tab\r\n/* x\r\ny */ z\r\n//{{VARLO_G\r\nq\r\n");
    EXPECT_EQ(document->Line(0).flags, 0u);
    EXPECT_EQ(document->Line(1).flags, 0u);
    EXPECT_EQ(document->Line(2).flags, kLineInComment);
    EXPECT_EQ(document->Line(3).flags, 0u);
    EXPECT_EQ(document->Line(4).flags, kLineInGenerated);
    // Line numbers count from 1 while indices count from 0; the next free number after five lines
    // is 6.
    EXPECT_EQ(document->Line(4).number, 5);
    EXPECT_EQ(document->NextLineNumber(), 6);
    EXPECT_EQ(document->Title(), "t.asm");
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentFilesTest, OpenRefusesWhatIsNotARegularFileAndKeepsTheDocument)
{
    auto document = Open("t.asm", "kept");
    std::filesystem::create_directory(folder / "dir.asm");
    // A directory and a missing file get the same message, and after either one the earlier text
    // and path must still be there.
    for (const std::string& path : {(folder / "dir.asm").string(), (folder / "missing.asm").string()}) {
        ui.messages.clear();
        EXPECT_FALSE(document->OnOpenDocument(path));
        EXPECT_EQ(ui.Texts(), Lines{"Can't open the file " + path});
        EXPECT_EQ(ui.messages[0].style, platform::kMsgIconQuestion);
        EXPECT_EQ(Texts(*document), Lines{"kept"});
        EXPECT_EQ(document->PathName(), (folder / "t.asm").string());
    }
}

// A file past 1 GB would take the memory of the whole machine: it is refused
// before anything is read (a sparse file, so the test writes nothing).
TEST_F(DocumentFilesTest, OpenRefusesAFileTooLargeAndKeepsTheDocument)
{
    auto document = Open("t.asm", "kept");
    const std::string path = Write("huge.asm", "");
    // One byte above the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(path, (uint64_t{1} << 30) + 1);
    EXPECT_FALSE(document->OnOpenDocument(path));
    EXPECT_EQ(ui.Texts(), Lines{"The file " + path + " is too large to open: more than 1 GB."});
    EXPECT_EQ(ui.messages[0].style, platform::kMsgIconWarning);
    EXPECT_EQ(Texts(*document), Lines{"kept"});
}

TEST_F(DocumentFilesTest, ReadOnlyFileAsksForAnotherName)
{
    auto document = Open("t.asm", "old");
    document->InsertText({0, 0}, "new ");
    const std::string path = document->PathName();
    ::chmod(path.c_str(), 0444);

    // Cancel ends the save at the first message, before any file name is asked for.
    ui.answers = {platform::kAnswerCancel};
    EXPECT_FALSE(document->DoFileSave());
    EXPECT_EQ(ui.Texts(), Lines{path + "\n\nThe file is read-only. You must save to a different filename."});
    EXPECT_EQ(ui.messages[0].style, platform::kMsgOkCancel | platform::kMsgIconWarning);
    EXPECT_EQ(Read("t.asm"), "old");

    // OK, then a second read-only name, then a writable one.
    ui.messages.clear();
    const std::string other = Write("other.asm", "x");
    ::chmod(other.c_str(), 0400);
    const std::string chosen = (folder / "chosen.asm").string();
    // The first name is refused as read-only, so the dialog opens a second time and starts from
    // that name. This is why the recorded starts are the document's path and then the refused one.
    ui.saveNames = {other, chosen};
    EXPECT_TRUE(document->DoFileSave());
    EXPECT_EQ(ui.Texts(), (Lines{path + "\n\nThe file is read-only. You must save to a different filename.",
                                 other + "\nThe file exists and is read-only.\nPlease use a different name."}));
    EXPECT_EQ(ui.saveDialogStarts, (Lines{path, other}));
    EXPECT_EQ(Read("chosen.asm"), "new old");
    EXPECT_EQ(Read("t.asm"), "old");
    // A save under another name makes that file the document's own.
    EXPECT_EQ(document->PathName(), chosen);
    EXPECT_EQ(document->Title(), "chosen.asm");
}

TEST_F(DocumentFilesTest, FailingWriteKeepsTheOldFileAndTheModifiedState)
{
    auto document = Open("t.asm", "old text");
    // The text and its undo record go together, as in a normal edit; the star in the title
    // confirms that the document counts as modified.
    UndoRecord record{kUndoWord, {}, {0, 0}, "more ", ""};
    document->InsertText({0, 0}, record.text);
    document->PushUndo(record);
    ASSERT_EQ(document->Title(), "t.asm *");

    // Writes beyond a few bytes fail, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
    // test process. The old limit is kept because it applies to the whole process.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    // The new text is longer than 4 bytes and cannot be written in full.
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = document->DoFileSave();
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ui.Texts(), Lines{document->PathName() + "\n\nCannot write " + document->PathName() +
                                ": File too large. You must save to a different filename."});
    EXPECT_EQ(Read("t.asm"), "old text");
    EXPECT_EQ(document->Title(), "t.asm *");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(set.counters.modifiedDocCount, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1); // no temporary left
}

// A writable file in a folder that takes no new file: the message names
// the folder as the cause (run as a user without rights to the folder).
TEST_F(DocumentFilesTest, AFolderWithoutWritePermissionIsNamedAsTheCause)
{
    auto document = Open("ro/t.asm", "old");
    document->InsertText({0, 0}, "new ");
    // The child may run as another user, who has to be able to pass through the outer folder. The
    // file itself is made writable for everyone, so that the inner folder's missing write
    // permission is the one thing in the way.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    std::filesystem::permissions(folder / "ro/t.asm", std::filesystem::perms(0666));
    std::filesystem::permissions(folder / "ro", std::filesystem::perms(0555));
    const std::string expected =
        document->PathName() + "\n\nCannot create a new file in the folder " + (folder / "ro").string() +
        ": Permission denied. You must save to a different filename.";
    // A process cannot simply take back rights it has given up, so this is done in a child. The
    // child leaves with _exit, which skips the cleanup that belongs to the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, since after setuid the process would no longer be allowed to
        // do it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        // The exit code carries the result to the parent: 0 for the expected message, 1 if the
        // save succeeded, 2 for other messages and 3 if the rights could not be dropped.
        const bool saved = document->DoFileSave();
        ::_exit(saved ? 1 : ui.Texts() == Lines{expected} ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Without write permission on the folder, the file in it could not be deleted at cleanup.
    std::filesystem::permissions(folder / "ro", std::filesystem::perms(0755));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read("ro/t.asm"), "old");
}

TEST_F(DocumentFilesTest, SaveKeepsThePermissionBits)
{
    auto document = Open("t.asm", "old");
    ::chmod(document->PathName().c_str(), 0640);
    document->InsertText({0, 0}, "new ");
    EXPECT_TRUE(document->DoFileSave());
    struct stat status {};
    ASSERT_EQ(::stat(document->PathName().c_str(), &status), 0);
    // The mask drops the file type bits, which st_mode also holds. A replacement file created with
    // default permissions would fail here.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Bytes that are valid UTF-8 and not all ASCII make a UTF-8 document; the
// bytes of every line go back to disk as they came.
TEST_F(DocumentFilesTest, EncodingIsChosenPerFileAndTheBytesStay)
{
    struct Case {
        std::string bytes;
        TextEncoding encoding;
    };
    // The first literal is split before "e" because a hex escape would take that letter as another
    // digit. In the second, 0xD6 asks for a continuation byte that 0xD0 is not, so the text is not
    // UTF-8. Plain ASCII stays with code page 936.
    const Case cases[] = {
        {"; gr\xC3\xBC\xC3\x9F" "e\r\n\xE4\xB8\xAD", TextEncoding::Utf8},
        {"; \xD6\xD0\xCE\xC4\r\nx", TextEncoding::CodePage936},
        {"ascii\r\n", TextEncoding::CodePage936},
    };
    for (const Case& c : cases) {
        auto document = Open("t.asm", c.bytes);
        EXPECT_EQ(document->Encoding(), c.encoding) << c.bytes;
        EXPECT_TRUE(document->OnSaveDocument(document->PathName()));
        // A single closing line end is not written back, so the expected bytes lose their last
        // two.
        EXPECT_EQ(Read("t.asm"), c.bytes.ends_with("\r\n") ? c.bytes.substr(0, c.bytes.size() - 2) : c.bytes);
    }
}

TEST_F(DocumentFilesTest, UnnamedDocumentAsksForAName)
{
    CMEditDoc document(set);
    document.OnNewDocument();
    document.SetTitle("Untitled1");
    EXPECT_EQ(document.Title(), "Untitled1");
    // With no file name prepared, the save dialog yields none and the save fails; the dialog
    // starts from the title because there is no path yet.
    EXPECT_FALSE(document.DoFileSave());
    EXPECT_EQ(ui.saveDialogStarts, Lines{"Untitled1"});

    ui.saveNames = {(folder / "named.asm").string()};
    EXPECT_TRUE(document.DoFileSave());
    // A new document consists of one empty line, which is written as a bare CR LF.
    EXPECT_EQ(Read("named.asm"), "\r\n");
    EXPECT_EQ(document.Title(), "named.asm");
}

} // namespace
} // namespace editor::testing
