/*
 * Checks what a document set does when the file behind an open document changes on disk. A test
 * opens documents through the fixture, alters the files, queues the answers to coming questions
 * and calls the check or a save. It then compares the messages recorded by `ui`, the document's
 * text and the file. Messages pile up in `ui` until a test clears them, so the expected lists
 * cover the whole test so far.
 */
#include "document_fixture.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace editor::testing {
namespace {

using Lines = std::vector<std::string>;

// Adds a way to change a file so that its time surely differs, and the exact wording of the two
// prompts that the tests expect.
class OutsideChangeTest : public DocumentTest {
protected:
    // Rewrites the file with a modification time that differs from the last.
    void ChangeOnDisk(const std::string& path, std::string_view bytes)
    {
        // The old time has to be read before the write replaces it. Setting the new one by hand
        // keeps two changes within one clock tick apart: the first change adds 1 s and 1 ns, the
        // next 1 s and 2 ns to the time then found.
        const auto before = std::filesystem::last_write_time(path);
        Write(std::filesystem::path(path).filename().string(), bytes);
        std::filesystem::last_write_time(path, before + std::chrono::seconds(1) + std::chrono::nanoseconds(++tick_));
    }
    std::string ReloadText(const std::string& path) const
    {
        // Compared byte for byte with the message shown, so the wording here has to follow the
        // document code exactly.
        return path + "\n\nThis file has been modified outside of the source editor, Now will be reload.";
    }
    std::string QuestionText(const std::string& path) const
    {
        return path + "\n\nThis file has been modified outside of the source editor,\nDo you want to reload it and "
                      "lose the changes made\nin the source editor ?";
    }
    // Counts the changes made, to give each a different nanosecond offset.
    int tick_ = 0;
};

TEST_F(OutsideChangeTest, UnmodifiedDocumentIsReloadedOnce)
{
    auto document = Open("t.asm", "old");
    set.CheckEditDocsChangedOutside();
    EXPECT_TRUE(ui.messages.empty());

    ChangeOnDisk(document->PathName(), "new\r\ntext");
    set.CheckEditDocsChangedOutside();
    // The second check must stay silent: the reload has taken over the file's new state.
    set.CheckEditDocsChangedOutside();
    EXPECT_EQ(ui.Texts(), Lines{ReloadText(document->PathName())});
    EXPECT_EQ(ui.messages[0].style, platform::kMsgIconInformation);
    EXPECT_EQ(Texts(*document), (Lines{"new", "text"}));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(OutsideChangeTest, ModifiedDocumentAsksAndADeclinedTimeIsNotAskedAgain)
{
    auto document = Open("t.asm", "old");
    // An edit is a text change plus an undo record, as the editing code makes it; the count below
    // confirms that the document now counts as modified.
    document->InsertText({0, 0}, "edit ");
    document->PushUndo({kUndoWord, {}, {0, 0}, "edit ", ""});
    ASSERT_EQ(set.counters.modifiedDocCount, 1);

    ChangeOnDisk(document->PathName(), "theirs");
    ui.answers = {platform::kAnswerNo};
    // One answer is queued for two checks, because declining settles this state of the file.
    set.CheckEditDocsChangedOutside();
    set.CheckEditDocsChangedOutside();
    EXPECT_EQ(ui.Texts(), Lines{QuestionText(document->PathName())});
    EXPECT_EQ(ui.messages[0].style, platform::kMsgYesNo | platform::kMsgIconWarning);
    EXPECT_EQ(Texts(*document), Lines{"edit old"});

    ChangeOnDisk(document->PathName(), "theirs again");
    ui.answers = {platform::kAnswerYes};
    set.CheckEditDocsChangedOutside();
    // The first question is still in the list, so 2 means that the newer change was asked about
    // once.
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(Texts(*document), Lines{"theirs again"});
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->Title(), "t.asm");
    EXPECT_EQ(set.counters.modifiedDocCount, 0);
    // Undo steps describe the text that the reload threw away, so they have to go with it.
    EXPECT_FALSE(document->CanUndo());
}

// Saving over another program's change asks first; No keeps both texts. The
// activation check and the save read the same record.
TEST_F(OutsideChangeTest, SaveAsksBeforeOverwritingAnOutsideChange)
{
    auto document = Open("a.asm", "mine");
    const std::string path = document->PathName();
    document->InsertText({0, 4}, " too");
    document->PushUndo({kUndoWord, {}, {0, 4}, " too", ""});
    const std::string question = path + " has been changed outside the editor. Overwrite it?";

    ChangeOnDisk(path, "theirs");
    ui.answers = {platform::kAnswerNo};
    EXPECT_FALSE(document->DoFileSave());
    EXPECT_EQ(ui.Texts(), Lines{question});
    // The second button is No, so pressing Enter at once leaves the other program's file alone.
    EXPECT_EQ(ui.messages[0].style, platform::kMsgYesNo | platform::kMsgIconWarning | platform::kMsgDefButton2);
    EXPECT_EQ(Read("a.asm"), "theirs");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->Title(), "a.asm *");

    // The reload question declined, a save still asks: the change is still not ours.
    ui.answers = {platform::kAnswerNo, platform::kAnswerYes};
    // The answers are used in order: No to the reload here, then Yes to overwriting in the save
    // below.
    set.CheckEditDocsChangedOutside();
    EXPECT_TRUE(document->DoFileSave());
    EXPECT_EQ(ui.Texts(), (Lines{question, QuestionText(path), question}));
    EXPECT_EQ(Read("a.asm"), "mine too");
    EXPECT_FALSE(document->IsModified());

    // Saved, the file is ours again: no question, and none on activation.
    ui.messages.clear();
    document->InsertText({0, 0}, "x");
    document->PushUndo({kUndoWord, {}, {0, 0}, "x", ""});
    EXPECT_TRUE(document->DoFileSave());
    // The save wrote the file itself, so the check must not take the new time and size for an
    // outside change.
    set.CheckEditDocsChangedOutside();
    EXPECT_TRUE(ui.messages.empty());
}

// A change that keeps the modification time but not the size is a change.
TEST_F(OutsideChangeTest, ASizeChangeAloneCounts)
{
    auto document = Open("a.asm", "mine");
    const std::string path = document->PathName();
    // Kept and put back after the write, which leaves the size, 4 bytes against 14, as the sign of
    // a change.
    const auto time = std::filesystem::last_write_time(path);
    Write("a.asm", "theirs, longer");
    std::filesystem::last_write_time(path, time);
    set.CheckEditDocsChangedOutside();
    EXPECT_EQ(ui.Texts(), Lines{ReloadText(path)});
    EXPECT_EQ(Texts(*document), Lines{"theirs, longer"});
}

TEST_F(OutsideChangeTest, FailedReloadIsNotAskedAgainAndKeepsTheText)
{
    auto document = Open("t.asm", "mine");
    const std::string path = document->PathName();
    std::filesystem::remove(path);
    set.CheckEditDocsChangedOutside(); // a removed file is left alone
    EXPECT_TRUE(ui.messages.empty());

    // A directory under the same name exists but can't be read as a file, so the reload is
    // announced and then fails. The second check must not repeat either message.
    std::filesystem::create_directory(path);
    set.CheckEditDocsChangedOutside();
    set.CheckEditDocsChangedOutside();
    EXPECT_EQ(ui.Texts(), (Lines{ReloadText(path), "Can't open the file " + path}));
    EXPECT_EQ(Texts(*document), Lines{"mine"});
}

TEST_F(OutsideChangeTest, CallFromInsideAPassRunsOneMorePass)
{
    auto first = Open("a.asm", "a");
    auto second = Open("b.asm", "b");
    ChangeOnDisk(second->PathName(), "b2");
    int calls = 0;
    // Runs while a message is up. The counter limits the extra change to the first message;
    // otherwise each message would cause another one.
    ui.duringMessage = [&] {
        if (++calls == 1) {
            // The first document changes while the second one's message is
            // up, after the pass looked at it.
            ChangeOnDisk(first->PathName(), "a2");
            set.CheckEditDocsChangedOutside();
        }
    };
    set.CheckEditDocsChangedOutside();
    // One message for b.asm and one for a.asm: the check asked for inside the first message is not
    // lost, and b.asm is not announced twice.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Texts(*first), Lines{"a2"});
    EXPECT_EQ(Texts(*second), Lines{"b2"});
}

TEST_F(OutsideChangeTest, WalksReachEveryDocumentOrTheFirstOfAPath)
{
    auto first = Open("a.asm", "a");
    auto second = Open("b.asm", "b");
    // Opens the same file as `first`, so the walk over everything sees three documents and the
    // walk by path has two candidates.
    CMEditDoc third(set);
    ASSERT_TRUE(third.OnOpenDocument(first->PathName()));
    std::vector<CMEditDoc*> seen;
    set.ForEachEditDoc([&](CMEditDoc& document) { seen.push_back(&document); });
    EXPECT_EQ(seen, (std::vector<CMEditDoc*>{first.get(), second.get(), &third}));
    seen.clear();
    // Changes the case of the last five characters, the file name. The path must still match, and
    // the walk must stop at `first` without reaching `third`.
    std::string upper = first->PathName();
    upper.replace(upper.size() - 5, 5, "A.ASM");
    set.ForEachEditDoc(upper, [&](CMEditDoc& document) { seen.push_back(&document); });
    EXPECT_EQ(seen, std::vector<CMEditDoc*>{first.get()});
}

} // namespace
} // namespace editor::testing
