/*
 * Runs the folder transfer without sockets, on a memory stream and a temporary folder. A test
 * writes what a peer would send into one stream, then plays its bytes back through the receiving
 * side and looks at the result, the state and the files on disk. Writers sit in a scope of their
 * own because their destructor flushes; the bytes are complete only after it. The cases cover a
 * full round trip, refused names, removals, a wrong checksum and repeated folder requests.
 */
#include "transfer/folder_transfer.h"

#include "memory_stream.h"
#include "platform/temporary_folder.h"
#include "transfer/file_checksum.h"

#include <gtest/gtest.h>
#include <set>

namespace transfer {
namespace {

// Gives each test a source folder, an empty destination beside it and a file outside both that
// must stay untouched.
class FolderTransferTest : public testing::Test {
protected:
    FolderTransferTest()
    {
        root_.Write("src/sub/a.txt", "alpha");
        // Longer than two pieces of 256 bytes, so the copy loops run more than once and end on a
        // short piece of 188.
        root_.Write("src/b.bin", std::string(700, '\x01'));
        root_.Write("outside.txt", "keep");
        std::filesystem::create_directories(destination_);
    }

    // What a peer sends: the message, then the bytes of each file it names.
    CMessage Files(std::vector<std::pair<std::string, uint32_t>> entries)
    {
        CMessage message;
        for (auto& [name, value] : entries) {
            message.names.push_back(name);
            message.values.push_back(value);
        }
        return message;
    }
    // Loads the message first and hands the same reader on, since the file bytes start right where
    // the message ends.
    bool Receive(const std::string& stream)
    {
        MemoryStream in(stream);
        ArchiveReader reader(in);
        CMessage message;
        if (!message.Load(reader))
            return false;
        return ReceiveFolderFiles(reader, message, destination_, state_);
    }

    // Must stay ahead of the two paths: members are initialised in order of declaration, and both
    // are built from it.
    platform::TemporaryFolder root_;
    std::filesystem::path source_ = root_ / "src";
    std::filesystem::path destination_ = root_ / "dst";
    TransferState state_;
};

TEST_F(FolderTransferTest, SentFilesArriveWithTheirChecksums)
{
    // The folder comes first because receiving a file does not create its parent folder.
    const CMessage message = Files({{"sub", kMakeFolder},
                                    {"sub\\a.txt", FileChecksum("alpha")},
                                    {"b.bin", FileChecksum(std::string(700, '\x01'))}});
    MemoryStream wire;
    {
        ArchiveWriter out(wire);
        ASSERT_TRUE(SendFolderFiles(out, message, source_));
    }
    EXPECT_TRUE(Receive(wire.Bytes()));
    EXPECT_TRUE(state_.transferComplete);
    EXPECT_EQ(root_.Read("dst/sub/a.txt"), "alpha");
    EXPECT_EQ(root_.Read("dst/b.bin"), std::string(700, '\x01'));
}

TEST_F(FolderTransferTest, NamesLeadingOutOfTheDestinationAreRefusedAndTheRestArrives)
{
    // A link inside the destination that leads back to its parent, so "up\outside.txt" would reach
    // the file outside.
    std::filesystem::create_directory_symlink(root_.Path(), destination_ / "up");
    root_.Write("dst/old.txt", "old");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"..\\outside.txt", "overwritten"}, {"/tmp/ambrel-absolute.txt", "x"},
        {"up\\outside.txt", "overwritten"}, {"good.txt", "good"}};
    CMessage message;
    for (const auto& [name, bytes] : files) {
        message.names.push_back(name);
        message.values.push_back(FileChecksum(bytes));
    }
    // Deletions are tried both ways: one name leading out, which must be refused, and one inside,
    // which must work after the refusals before it.
    message.names.insert(message.names.end(), {"..\\outside.txt", "old.txt"});
    message.values.insert(message.values.end(), {kDeleteFile, kDeleteFile});
    MemoryStream wire;
    {
        ArchiveWriter out(wire);
        message.Serialize(out);
        // Written by hand, as SendFolderFiles would stop at the first refused name. The bytes of
        // refused files are in the stream too; good.txt arrives intact only if the receiver reads
        // past them.
        for (const auto& [name, bytes] : files) {
            out.Count(uint32_t(bytes.size()));
            out.Bytes(bytes.data(), bytes.size());
        }
    }
    EXPECT_FALSE(Receive(wire.Bytes()));
    EXPECT_FALSE(state_.transferComplete);
    EXPECT_EQ(root_.Read("outside.txt"), "keep");
    EXPECT_FALSE(std::filesystem::exists("/tmp/ambrel-absolute.txt"));
    EXPECT_EQ(root_.Read("dst/good.txt"), "good");
    // The last entry of the message, so it shows that the list was worked through to its end.
    EXPECT_FALSE(std::filesystem::exists(destination_ / "old.txt"));
}

TEST_F(FolderTransferTest, RemovalsTakeOnlyWhatTheyName)
{
    root_.Write("dst/full/f.txt", "f");
    std::filesystem::create_directories(destination_ / "empty");
    root_.Write("dst/gone.txt", "g");
    MemoryStream wire;
    {
        ArchiveWriter out(wire);
        // "full" is named twice, once as a folder to remove and once as a file to delete. The
        // first fails because it is not empty, the second is skipped because it is a folder.
        Files({{"empty", kRemoveFolder}, {"full", kRemoveFolder}, {"gone.txt", kDeleteFile}, {"full", kDeleteFile}})
            .Serialize(out);
    }
    // A removal that did not happen does not fail the transfer; refused names, broken streams and
    // checksums do.
    EXPECT_TRUE(Receive(wire.Bytes()));
    EXPECT_FALSE(std::filesystem::exists(destination_ / "empty"));
    EXPECT_FALSE(std::filesystem::exists(destination_ / "gone.txt"));
    EXPECT_EQ(root_.Read("dst/full/f.txt"), "f"); // a folder with files in it stays
}

TEST_F(FolderTransferTest, AChecksumThatDiffersLeavesTheTransferIncomplete)
{
    MemoryStream wire;
    {
        ArchiveWriter out(wire);
        // Sending succeeds although the value belongs to other bytes: the sender does not compare
        // it with the file, so the difference shows up on the receiving side.
        ASSERT_TRUE(SendFolderFiles(out, Files({{"sub\\a.txt", FileChecksum("other")}}), source_));
    }
    EXPECT_FALSE(Receive(wire.Bytes()));
    EXPECT_FALSE(state_.transferComplete);
}

TEST_F(FolderTransferTest, AFolderRequestIsAnsweredWithTheDestinationsListingOnce)
{
    root_.Write("dst/sub/a.txt", "alpha");
    root_.Write("dst/top.txt", "top");
    // Links are left out of a listing, so this one must not appear below.
    std::filesystem::create_symlink(root_ / "outside.txt", destination_ / "link.txt");
    CMessage request;
    request.names = {"Project"};
    MemoryStream wire;
    {
        ArchiveWriter out(wire);
        EXPECT_EQ(AnswerFolderRequest(out, request, destination_, state_), 0);
    }
    MemoryStream answer(wire.Bytes());
    ArchiveReader in(answer);
    CMessage listing;
    ASSERT_TRUE(listing.Load(in));
    EXPECT_EQ(listing.kind, CMessage::kFolderListing);
    // A set, because directory iteration has no fixed order.
    std::set<std::pair<std::string, uint32_t>> entries;
    for (size_t i = 0; i < listing.names.size(); ++i)
        entries.insert({listing.names[i], listing.values[i]});
    EXPECT_EQ(entries, (std::set<std::pair<std::string, uint32_t>>{
                           {"sub", kMakeFolder}, {"sub\\a.txt", FileChecksum("alpha")}, {"top.txt", FileChecksum("top")}}));

    CMessage again;
    // Differs from the first request in case only, so it counts as the same folder.
    again.names = {"PROJECT"};
    MemoryStream none;
    ArchiveWriter out(none);
    EXPECT_EQ(AnswerFolderRequest(out, again, destination_, state_), 1);
    EXPECT_TRUE(state_.sameFolderAgain);
    CMessage notARequest;
    // Two names are no request, so this answers 1 without touching the remembered folder.
    notARequest.names = {"a", "b"};
    EXPECT_EQ(AnswerFolderRequest(out, notARequest, destination_, state_), 1);
    // Pushes out whatever the writer still holds; without it the stream could look empty while
    // bytes were pending.
    out.Flush();
    EXPECT_TRUE(none.Bytes().empty());
}

} // namespace
} // namespace transfer
